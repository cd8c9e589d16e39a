#pragma once
// The OpenGL ES 2 renderer: draws a frame's draw list in two layers from one vertex buffer,
// uploaded once a frame. The world items in their order, through the camera, each multiplied by
// the 2D lights where it is drawn (when the frame has lights that change a pixel); then the UI
// layer in screen pixels, unlit. A program is compiled, the first time it is needed, for each set
// of kinds a batch holds, lit or not. Desktop GL 2.1 and WebGL run it unchanged. Art comes from
// the sprite atlas (one texture for every sprite and icon, on unit 0), uploaded again only when its
// page changes; texts from the glyph atlas (unit 1).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl/frame_stats.h"
#include "platform/render/gl/geometry.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_atlas.h"

namespace pf {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current GL context. `desktopGl` picks the shader preamble for desktop GL 2.1.
    bool Init(gl::ProcLoader loader, bool desktopGl, std::string& error);
    // Draws the list into the current framebuffer of that size in pixels.
    void Render(const DrawList& list, const DrawListBuilder& builder, int framebufferWidth, int framebufferHeight);
    // The framebuffer's pixels, RGBA, top row first.
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;
    // What the last frame drew, for measuring.
    const gl::FrameStats& LastFrameStats() const { return stats_; }

private:
    struct ItemProgram {
        uint32_t key = 0;  // the kinds' bits, and kLitKey for a lit world
        GLuint id = 0;
        bool borrowed = false;  // a set whose own program failed to build draws with the all-kinds one
        GLint viewProjection = -1;
        GLint sprites = -1;
        GLint glyphs = -1;
        GLint spriteTexel = -1;
        GLint glyphTexel = -1;
        GLint ambient = -1;
        GLint lightShape = -1;
        GLint lightColor = -1;
        GLint lightCount = -1;
    };
    void DrawLayers(const DrawList& list, int framebufferWidth, int framebufferHeight);
    // The program for a batch, its matrix, textures and lights set.
    void UseProgram(const gl::Batch& batch, const DrawList& list, const float* screen);
    // The program for these kinds, compiled now if it is new; null (with `error`) if it does not build.
    const ItemProgram* ProgramFor(uint32_t key, std::string& error);
    void UseLights(const ItemProgram& program, const LightingItem& lighting);
    void BindTextures();
    void UploadAtlas();
    void UploadSpriteAtlas();
    void Release();

    gl::Api api_;
    bool ready_ = false;
    static constexpr uint32_t kLitKey = 1u << 31;
    std::string preamble_;
    std::vector<ItemProgram> programs_;
    const ItemProgram* current_ = nullptr;
    GLuint vertexBuffer_ = 0;
    GLuint white_ = 0;
    GLuint atlasTexture_ = 0;
    uint64_t atlasRevision_ = 0;
    int atlasHeight_ = 0;
    GLuint spriteTexture_ = 0;
    uint64_t spriteRevision_ = 0;
    ArtResolver art_{DefaultSpriteAtlas()};
    gl::Geometry geometry_;
    GlyphAtlas atlas_;
    std::vector<PointLightItem> lights_;
    gl::FrameStats stats_;
};

}  // namespace pf
