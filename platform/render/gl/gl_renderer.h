#pragma once
// The OpenGL ES 2 renderer: draws a frame's draw list in three layers from one vertex buffer,
// uploaded once a frame. The world items in their order, through the camera; then the light map
// multiplied onto them (when the frame has 2D lights that change a pixel); then the UI layer in
// screen pixels, unlit. One program draws every item kind, so each layer is one draw call unless
// a clip rectangle splits it. Desktop GL 2.1 and WebGL run it unchanged. Art comes from the
// sprite atlas (one texture for every sprite and icon, on unit 0), uploaded again only when its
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
        GLuint id = 0;
        GLint viewProjection = -1;
        GLint sprites = -1;
        GLint glyphs = -1;
        GLint spriteTexel = -1;
        GLint glyphTexel = -1;
    };
    struct LightProgram {
        GLuint id = 0;
        GLint ambient = -1;
        GLint shape = -1;
        GLint color = -1;
        GLint count = -1;
    };
    void DrawLayers(const DrawList& list, int framebufferWidth, int framebufferHeight);
    // Starts drawing a layer: its program, matrix and blending.
    void BeginLayer(gl::Layer layer, const DrawList& list, const float* screen);
    void UseLights(const DrawList& list);
    void BindTextures();
    void UploadAtlas();
    void UploadSpriteAtlas();
    void Release();

    gl::Api api_;
    bool ready_ = false;
    ItemProgram items_;
    LightProgram light_;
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
