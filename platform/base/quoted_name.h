#pragma once
// Names taken from files (behaviour types, keys, references, asset paths, script commands) as
// messages show them. A file may hold a name of any length; a message quotes at most the first
// kMaxQuotedName bytes, cut at a character boundary and followed by the name's whole length, so
// one bad name cannot make a line of megabytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace pf {

inline constexpr size_t kMaxQuotedName = 200;

// The name itself when short enough, else its start and "… (N bytes)".
std::string ShortName(std::string_view name);
// ShortName in double quotes: "name".
std::string QuoteName(std::string_view name);

}  // namespace pf
