#pragma once
// The project's assets folder, for tests that read the shipped scenes, templates and data.
#include <filesystem>

inline const std::filesystem::path kAssetsDir = std::filesystem::path(__FILE__).parent_path() / "../assets";
