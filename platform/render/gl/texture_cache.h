#pragma once
// GL textures of the draw list's texture ids, read from image files in the assets folder on first
// use. A file that cannot be read is reported once and drawn as plain white.
#include <string>
#include <unordered_map>

#include "platform/render/gl/gl_api.h"

namespace pf::gl {

class TextureCache {
public:
    explicit TextureCache(const Api& api) : api_(api) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void SetAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    // The texture of an asset path; `white` when it cannot be read.
    GLuint Get(uint32_t id, const std::string& assetPath, GLuint white);

private:
    const Api& api_;
    std::string assetsDir_;
    std::unordered_map<uint32_t, GLuint> textures_;
};

// Makes an RGBA texture with linear filtering, clamped at the edges.
GLuint MakeTexture(const Api& api, int width, int height, GLenum format, const void* pixels);

}  // namespace pf::gl
