#include "platform/base/quoted_name.h"

namespace pf {

std::string ShortName(std::string_view name) {
    if (name.size() <= kMaxQuotedName) return std::string(name);
    size_t cut = kMaxQuotedName;
    // Back up over UTF-8 continuation bytes so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return std::string(name.substr(0, cut)) + "… (" + std::to_string(name.size()) + " bytes)";
}

std::string QuoteName(std::string_view name) { return '"' + ShortName(name) + '"'; }

}  // namespace pf
