#pragma once
// Shortening whole numbers for small boxes. A number of up to four digits is written in full;
// a longer one in the largest unit it reaches, with one decimal below 100 of that unit (dropped
// when it is 0), cut toward zero so it never shows more than there is: 12,345 as "12.3K",
// 2,147,483,000 as "2.1B" with English units, "21.4亿" with Chinese ones.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deepline {

struct NumberUnit {
    int64_t size = 1;
    std::string suffix;
};

// Units from a table's "number.units" text, "1000 K, 1000000 M": each a size and its suffix.
// Entries that do not read are skipped.
std::vector<NumberUnit> ParseNumberUnits(std::string_view text);

std::string ShortNumber(int64_t value, const std::vector<NumberUnit>& units);

// The least value a shortened number can stand for ("12.3K" is 12,300 at least, "9999" is 9,999):
// digits, an optional decimal and an optional unit's suffix, nothing else. None when the text is
// not one, or its value does not fit.
std::optional<int64_t> ReadShortNumber(std::string_view text, const std::vector<NumberUnit>& units);

}  // namespace deepline
