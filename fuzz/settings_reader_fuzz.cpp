// Any text read as a settings file: values (and the keys skipped) or the reason it is refused,
// never a crash. What is read back writes out and reads again as the same values, skipping none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::SettingsStore::Values values;
    std::vector<std::string> skipped;
    if (pf::SettingsStore::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), values, skipped))
        return 0;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    pf::SettingsStore::Values again;
    // As the store writes it; the parser takes only valid UTF-8, so no key is changed on the way.
    if (pf::SettingsStore::ParseText(document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), again,
                                     skipped) ||
        again != values || !skipped.empty())
        std::abort();
    return 0;
}
