#include "platform/io/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>

#include "platform/base/log.h"

namespace pf {

namespace {

// A finite number as decimal digits: value = d0.d1d2... x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros except for zero itself ("0")
    int exponent = 0;
};

template <typename Float>
Decimal ShortestDecimal(Float value) {
    char buffer[64];
    const char* end = fmt::format_to_n(buffer, sizeof buffer, "{}", value).out;
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));  // e.g. "-1234.5", "0.001", "1.5e-07"
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    size_t whole = std::string_view::npos;  // digits before the point
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') whole = d.digits.size();
        else d.digits += text[i];
    }
    if (whole == std::string_view::npos) whole = d.digits.size();
    int exponent = 0;
    if (i < text.size()) std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), exponent);
    // Leading zeros ("0.001") move the exponent; trailing ones ("1500") add no digit.
    const size_t first = std::min(d.digits.find_first_not_of('0'), d.digits.size() - 1);
    d.exponent = exponent + static_cast<int>(whole) - 1 - static_cast<int>(first);
    d.digits.erase(0, first);
    const size_t last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 1 : last + 1);
    return d;
}

template <typename Int>
Decimal IntegerDecimal(Int value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Decimal d;
    d.negative = buffer[0] == '-';
    d.digits.assign(buffer + (d.negative ? 1 : 0), result.ptr);
    d.exponent = static_cast<int>(d.digits.size()) - 1;
    return d;
}

bool AllZeros(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Fixed point with the given decimals, halves rounded away from zero.
std::string FixedPoint(const Decimal& d, int decimals) {
    // The digits of |value| x 10^decimals: its whole part and the first digit after it.
    // The whole part is padded on the left to at least decimals + 1 digits.
    const int size = static_cast<int>(d.digits.size());
    const auto digit = [&](int i) { return i >= 0 && i < size ? d.digits[static_cast<size_t>(i)] : '0'; };
    const int lastWhole = d.exponent + decimals;  // index in d.digits of the units digit
    const int wholeCount = std::max(0, lastWhole + 1);
    std::string whole(static_cast<size_t>(std::max(0, decimals + 1 - wholeCount)), '0');
    for (int i = 0; i < wholeCount; ++i) whole.push_back(digit(i));
    if (digit(lastWhole + 1) >= '5') Increment(whole);

    const size_t fraction = static_cast<size_t>(decimals);
    std::string out = d.negative && !AllZeros(whole) ? "-" : "";
    out.append(whole, 0, whole.size() - fraction);
    if (fraction > 0) {
        out += '.';
        out.append(whole, whole.size() - fraction);
    }
    return out;
}

// Shortest form; plain notation for exponents -5 to 14, else "1.5E+20".
std::string General(const Decimal& d) {
    const int significant = static_cast<int>(d.digits.size());
    if (d.exponent >= -5 && d.exponent < 15) return FixedPoint(d, std::max(0, significant - 1 - d.exponent));
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (significant > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    out += d.exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

template <typename Float>
std::string FloatText(Float value, std::optional<int> decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Decimal d = ShortestDecimal(value);
    return decimals ? FixedPoint(d, *decimals) : General(d);
}

template <typename Vec>
std::string VectorText(const Vec& v, std::optional<int> decimals) {
    std::string out = "(";
    for (int i = 0; i < Vec::length(); ++i) {
        if (i > 0) out += ", ";
        out += FloatText(v[i], decimals.value_or(2));
    }
    return out + ")";
}

std::string ArgText(const FormatArg& arg, std::optional<int> decimals) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(v);
            } else if constexpr (std::is_integral_v<T>) {
                return decimals ? FixedPoint(IntegerDecimal(v), *decimals) : std::to_string(v);
            } else if constexpr (std::is_floating_point_v<T>) {
                return FloatText(v, decimals);
            } else {
                return VectorText(v, decimals);
            }
        },
        arg.Get());
}

struct Item {
    size_t index = 0;
    std::optional<int> decimals;  // set for the fixed-point form
};

// Parses the inside of "{...}": an argument number and an optional ":Fn".
std::optional<Item> ParseItem(std::string_view inside) {
    const size_t colon = inside.find(':');
    const std::string_view number = inside.substr(0, colon);
    Item item;
    if (number.empty() || number.size() > 6) return std::nullopt;
    if (std::from_chars(number.data(), number.data() + number.size(), item.index).ptr !=
        number.data() + number.size()) {
        return std::nullopt;
    }
    if (colon == std::string_view::npos) return item;
    const std::string_view form = inside.substr(colon + 1);
    if (form.size() < 2 || form.size() > 3 || (form[0] != 'F' && form[0] != 'f')) return std::nullopt;
    unsigned decimals = 0;  // unsigned: a sign is not accepted
    if (std::from_chars(form.data() + 1, form.data() + form.size(), decimals).ptr != form.data() + form.size()) {
        return std::nullopt;
    }
    item.decimals = static_cast<int>(decimals);
    return item;
}

}  // namespace

std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    // No room reserved beyond the format's own length: a short result then stays inside the
    // string itself, so a HUD text formatted every frame does not allocate.
    std::string out;
    out.reserve(fmt.size());
    FormatArgsTo(out, fmt, args);
    return out;
}

void FormatArgsTo(std::string& out, std::string_view fmt, std::span<const FormatArg> args) {
    out.clear();
    size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if ((c == '{' || c == '}') && i + 1 < fmt.size() && fmt[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        const size_t close = c == '{' ? fmt.find('}', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            ++i;
            continue;
        }
        const std::optional<Item> item = ParseItem(fmt.substr(i + 1, close - i - 1));
        if (item && item->index < args.size()) {
            // Text goes in as it is, with no string made for it: a log line naming a fish then
            // allocates nothing once the line's buffer has grown.
            if (const auto* text = std::get_if<std::string_view>(&args[item->index].Get())) out += *text;
            else out += ArgText(args[item->index], item->decimals);
        } else {
            out.append(fmt, i, close + 1 - i);
        }
        i = close + 1;
    }
}

void LogInfoArgs(const Object* context, std::string_view fmt, std::span<const FormatArg> args) {
    static std::string line;
    static bool inUse = false;
    if (inUse) {  // a sink logging while it writes this line gets a string of its own
        LogInfo(FormatArgs(fmt, args), context);
        return;
    }
    inUse = true;
    FormatArgsTo(line, fmt, args);
    LogInfo(line, context);
    inUse = false;
}

double Significant(float value) {
    if (value == 0.0f || !std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

}  // namespace pf
