/*
 * Loads image files into GL textures on first request and keeps them by id until the cache is
 * destroyed. Both the destructor and Get call GL through the borrowed Api, so it must outlive the
 * cache and a context must be current.
 */
#include "platform/render/gl/texture_cache.h"

#include "platform/base/log.h"

#include <stb_image.h>

namespace pf::gl {

GLuint MakeTexture(const Api& api, int width, int height, GLenum format, const void* pixels) {
    GLuint texture = 0;
    api.GenTextures(1, &texture);
    api.BindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed: at GL's default alignment of 4, a one-byte-per-pixel row 5 wide
    // would be read as 8 bytes.
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

TextureCache::~TextureCache() {
    for (auto& [id, texture] : textures_)
        if (texture) api_.DeleteTextures(1, &texture);
}

// Only the id is the key; a later call with another path still gets the first texture.
GLuint TextureCache::Get(uint32_t id, const std::string& assetPath, GLuint white) {
    auto it = textures_.find(id);
    if (it != textures_.end()) return it->second ? it->second : white;
    GLuint texture = 0;
    const std::string file = assetsDir_.empty() ? assetPath : assetsDir_ + "/" + assetPath;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asset paths never leave the assets folder.
    const bool safe = !assetPath.empty() && assetPath.find("..") == std::string::npos && assetPath[0] != '/';
    unsigned char* pixels = safe ? stbi_load(file.c_str(), &width, &height, &channels, 4) : nullptr;
    if (pixels) {
        texture = MakeTexture(api_, width, height, GL_RGBA, pixels);
        stbi_image_free(pixels);
    } else {
        LogWarning("Texture '" + assetPath + "' cannot be read" + (safe ? ": " + std::string(stbi_failure_reason()) : ""));
    }
    // A failed load is stored as 0, so it is neither retried nor logged again.
    textures_.emplace(id, texture);
    return texture ? texture : white;
}

}  // namespace pf::gl
