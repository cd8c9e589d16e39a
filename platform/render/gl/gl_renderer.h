#pragma once
// The OpenGL ES 2 renderer: draws a frame's draw list in three passes. The world items in their
// order, through the camera; then the light map multiplied onto them (when the frame has 2D
// lights); then the UI layer in screen pixels, unlit. Desktop GL 2.1 and WebGL run it unchanged.
// Art comes from the sprite atlas (one texture for every sprite and icon), uploaded again only
// when its page changes; texts from the glyph atlas.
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
        GLuint id = 0;
        GLint viewProjection = -1;
        GLint texture = -1;
        GLint texelScale = -1;
    };
    struct LightProgram {
        GLuint id = 0;
        GLint ambient = -1;
        GLint shape = -1;
        GLint color = -1;
        GLint count = -1;
    };
    void DrawBatches(const gl::Geometry& geometry, const float* viewProjection,
                     const DrawList& list, int framebufferWidth, int framebufferHeight);
    void DrawLightMap(const DrawList& list);
    void UploadAtlas();
    void UploadSpriteAtlas();
    void Release();

    gl::Api api_;
    bool ready_ = false;
    ItemProgram items_[gl::kKindCount];  // one program per shape kind
    LightProgram light_;
    GLuint vertexBuffer_ = 0;
    GLuint lightBuffer_ = 0;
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
