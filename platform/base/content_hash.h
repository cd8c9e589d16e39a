#pragma once
// A short fingerprint of a file's bytes (64-bit FNV-1a), for telling whether two runs read the
// same files. Not a defence against anyone forging a file: only against playing the wrong one.
#include <cstdint>
#include <string>
#include <string_view>

namespace pf {

constexpr uint64_t ContentHash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Sixteen lower-case hex digits.
std::string ContentHashText(uint64_t hash);

}  // namespace pf
