/*
 * Checks the buffer against the image size before stb_image_write encodes it, since the encoder
 * receives only a bare pointer.
 */
#include "platform/backend/desktop/png_file.h"

#include <stb_image_write.h>

namespace pf {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace pf
