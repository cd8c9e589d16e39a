#pragma once
// Numbered format items for log messages and HUD texts.
//
// "{0}" prints argument 0 in general form: integers as they are, floats in the shortest
// form that reads back as the same value (5, 20, 0.5, 0.1 for 0.1f), plain notation from
// 0.00001 up to below 1e15 and "1E+15" / "1E-06" style outside it.
// "{0:F2}" prints a number in fixed point with 2 decimals (any count from 0 to 99).
// Halves round away from zero on the number as it reads in general form, so 0.5 -> "1",
// 37.5 -> "38", 0.35f with F1 -> "0.4"; a result of all zeros has no minus sign.
// Strings and booleans ("True" / "False") ignore the fixed-point form. Vectors print as
// "(x, y, z)" with two decimals a component unless the item gives Fn.
// "{{" and "}}" print one brace. An item that cannot be filled (no such argument, an
// unknown form, no closing brace) is copied to the output as it stands.
#include <array>
#include <cstdint>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/math/vector.h"

namespace pf {

class Object;

// One argument of Format, held without copying strings (they outlive the call).
class FormatArg {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T value) {  // implicit, so Format takes plain values
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<int64_t>(value);
        } else {
            value_ = static_cast<uint64_t>(value);
        }
    }
    FormatArg(bool value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    FormatArg(const char* value) : value_(std::string_view(value ? value : "")) {}
    FormatArg(const Vec2& value) : value_(value) {}
    FormatArg(const Vec3& value) : value_(value) {}

    using Value = std::variant<int64_t, uint64_t, bool, float, double, std::string_view, Vec2, Vec3>;
    const Value& Get() const { return value_; }

private:
    Value value_;
};

// Fills the format items of fmt from args.
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args);

// The float rounded to the 6 significant digits a float holds, so the noise of float sums and
// products stays out of a "{0}" item: 0.3f * 100 prints 30, not 30.000002.
double Significant(float value);
// The same into a string the caller keeps, replacing its text: a line formatted every frame
// reuses the string's room instead of allocating.
void FormatArgsTo(std::string& out, std::string_view fmt, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(fmt, list);
}

template <typename... Args>
void FormatTo(std::string& out, std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    FormatArgsTo(out, fmt, list);
}

// Formats an info line into one buffer kept between lines and logs it: lines logged in play
// (a fish hooked, released, landed) allocate nothing once the buffer has grown to their length.
void LogInfoArgs(const Object* context, std::string_view fmt, std::span<const FormatArg> args);

template <typename... Args>
void LogInfoFormat(const Object* context, std::string_view fmt, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    LogInfoArgs(context, fmt, list);
}

}  // namespace pf
