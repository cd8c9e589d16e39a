#pragma once
// Reading line-based text files (input scripts, recordings): words split at spaces and tabs, and
// numbers that must fill their word exactly.
#include <charconv>
#include <cmath>
#include <fast_float/fast_float.h>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/file_text.h"

namespace pf {

struct TextWord {
    std::string_view text;
    size_t end;  // offset just past the word in its line
};

inline bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

inline std::string_view TrimLine(std::string_view s) {
    while (!s.empty() && IsLineSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsLineSpace(s.back())) s.remove_suffix(1);
    return s;
}

inline std::vector<TextWord> SplitWords(std::string_view line) {
    std::vector<TextWord> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsLineSpace(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsLineSpace(line[i])) ++i;
        if (i > start) words.push_back({line.substr(start, i - start), i});
    }
    return words;
}

// A whole word as a number; floating-point ones must be finite.
template <class Number>
bool ParseWordNumber(std::string_view text, Number& out, int base = 10) {
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<Number>) {
        (void)base;
        auto [ptr, ec] = fast_float::from_chars(text.data(), end, out);
        return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
        return !text.empty() && ec == std::errc() && ptr == end;
    }
}

// Where a line's comment starts: a '#' at the line's start or after a space or tab. One inside a
// word ("Buy#2") belongs to the word.
inline size_t CommentStart(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    return line.size();
}

// Calls `line(number, text)` for each line with its comment cut off.
template <class LineFn>
void ForEachLine(std::string_view text, LineFn&& line) {
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++number;
        line(number, content.substr(0, CommentStart(content)));
    }
}

// Reads a whole file and parses it with `parse(text)`; an unreadable file gives one error naming it.
template <class Parse>
auto LoadTextFile(const std::string& path, std::vector<std::string>& errors, Parse&& parse) -> decltype(parse(std::string_view())) {
    std::string error;
    const std::optional<std::string> text = ReadFileText(path, error);
    if (!text) {
        errors.push_back(path + ": " + error);
        return std::nullopt;
    }
    return parse(std::string_view(*text));
}

}  // namespace pf
