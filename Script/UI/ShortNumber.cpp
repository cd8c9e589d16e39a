/*
 * Turns a table's unit text into a list, shortens numbers with it, and reads a shortened text back
 * as its figure times its unit. ShortNumber relies on the ascending order that ParseNumberUnits
 * leaves, while ReadShortNumber looks a unit up by its exact suffix. A text reads back properly
 * only with the units it was written with.
 */
#include "Script/UI/ShortNumber.h"

#include <algorithm>
#include <charconv>

namespace deepline {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<NumberUnit> ParseNumberUnits(std::string_view text) {
    std::vector<NumberUnit> units;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view entry = Trimmed(text.substr(0, comma));
        // Moves on before the checks below, so an entry skipped by continue cannot be met again;
        // without a further comma the empty view ends the loop.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t space = entry.find(' ');
        if (space == std::string_view::npos) continue;
        NumberUnit unit;
        const std::string_view size = entry.substr(0, space);
        const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), unit.size);
        // The size must be a number right to its end, and at least 10 because ShortNumber divides
        // by size / 10.
        if (ec != std::errc() || end != size.data() + size.size() || unit.size < 10) continue;
        unit.suffix = std::string(Trimmed(entry.substr(space + 1)));
        if (!unit.suffix.empty()) units.push_back(std::move(unit));
    }
    std::sort(units.begin(), units.end(), [](const NumberUnit& a, const NumberUnit& b) { return a.size < b.size; });
    return units;
}

std::string ShortNumber(int64_t value, const std::vector<NumberUnit>& units) {
    // The magnitude as unsigned, so the most negative value has one too.
    const uint64_t magnitude = value < 0 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string sign = value < 0 ? "-" : "";
    const NumberUnit* unit = nullptr;
    // With units in ascending order the last match is the largest: 2147483000 passes 1000, 1000000
    // and 1000000000 and keeps the last.
    if (magnitude >= 10000)
        for (const NumberUnit& candidate : units)
            if (magnitude >= static_cast<uint64_t>(candidate.size)) unit = &candidate;
    if (!unit) return sign + std::to_string(magnitude);
    const uint64_t size = static_cast<uint64_t>(unit->size);
    const uint64_t whole = magnitude / size;
    std::string text = sign + std::to_string(whole);
    if (whole < 100) {
        // 12345 in units of 1000 leaves 345, and 345 / 100 gives 3, so the text is 12.3; the
        // division cuts and never rounds up.
        const uint64_t tenth = (magnitude % size) / (size / 10);
        if (tenth > 0) text += "." + std::to_string(tenth);
    }
    return text + unit->suffix;
}

std::optional<int64_t> ReadShortNumber(std::string_view text, const std::vector<NumberUnit>& units) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    uint64_t whole = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // from_chars accepts no sign for an unsigned type, so a second minus fails here, as do a text
    // without leading digits and a number beyond 64 bits.
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    std::optional<uint64_t> tenth;
    // Takes one decimal digit only; in "12.34K" the remaining "4K" is looked up as the suffix.
    if (text.size() >= 2 && text[0] == '.' && text[1] >= '0' && text[1] <= '9') {
        tenth = static_cast<uint64_t>(text[1] - '0');
        text.remove_prefix(2);
    }
    uint64_t size = 1;
    if (!text.empty()) {
        const auto unit = std::find_if(units.begin(), units.end(), [&](const NumberUnit& u) { return u.suffix == text; });
        if (unit == units.end()) return std::nullopt;
        size = static_cast<uint64_t>(unit->size);
    } else if (tenth) {
        return std::nullopt;  // a decimal comes only with a unit
    }
    constexpr uint64_t kMost = static_cast<uint64_t>(INT64_MAX);
    // Dividing the limit tests the product before it is made, so whole * size cannot overflow.
    if (whole > kMost / size) return std::nullopt;
    uint64_t magnitude = whole * size;
    if (tenth) {
        const uint64_t part = *tenth * (size / 10);
        if (part > kMost - magnitude) return std::nullopt;
        magnitude += part;
    }
    const int64_t value = static_cast<int64_t>(magnitude);
    return negative ? -value : value;
}

}  // namespace deepline
