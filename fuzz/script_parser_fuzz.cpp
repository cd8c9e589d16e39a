// Any text read as an input script: every line parsed or reported, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    pf::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", errors);
    return 0;
}
