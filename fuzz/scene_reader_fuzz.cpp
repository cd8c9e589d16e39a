// Any text read as a scene file and as a template file: reported or read, never a crash, a hang
// or a stack overflow. Every behaviour type of the platform is registered.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io/asset_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pf::ReadSceneText(text, "scenes/Fuzz.json", nullptr);
    pf::ReadTemplateText(text, "templates/Fuzz.json", nullptr);
    return 0;
}
