#pragma once
// Writing PNG files (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

// RGBA pixels, top row first. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace pf
