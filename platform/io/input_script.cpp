#include "platform/io/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fast_float/fast_float.h>

#include "platform/base/file_text.h"
#include "platform/base/quoted_name.h"

namespace pf {

namespace {

struct Word {
    std::string_view text;
    size_t end;  // offset just past the word in its line
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) words.push_back({line.substr(start, i - start), i});
    }
    return words;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<Number>) {
        auto [ptr, ec] = fast_float::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end && std::isfinite(out);
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

struct Syntax {
    std::string_view name;
    InputScriptAction action;
    const char* arguments;  // for messages
    bool touchId;
    bool position;
};

constexpr Syntax kSyntax[] = {
    {"press", InputScriptAction::Press, "X Y", false, true},
    {"move", InputScriptAction::Move, "X Y", false, true},
    {"release", InputScriptAction::Release, "nothing", false, false},
    {"touch-down", InputScriptAction::TouchDown, "ID X Y", true, true},
    {"touch-move", InputScriptAction::TouchMove, "ID X Y", true, true},
    {"touch-up", InputScriptAction::TouchUp, "ID", true, false},
    {"touch-cancel", InputScriptAction::TouchCancel, "ID", true, false},
    {"tap-button", InputScriptAction::TapButton, "NAME", false, false},
    {"expect-text", InputScriptAction::ExpectText, "NAME TEXT", false, false},
    {"quit", InputScriptAction::Quit, "nothing", false, false},
};

// Parses one line that holds a command; returns an error message, empty when fine.
std::string ParseCommand(std::string_view line, const std::vector<Word>& words, InputScriptCommand& out) {
    if (words[0].text != "at") return "a line starts with \"at TIME\", found " + QuoteName(words[0].text);
    if (words.size() < 2 || !ParseNumber(words[1].text, out.at) || out.at < 0.0)
        return "\"at\" needs a time in seconds, 0 or more";
    if (words.size() < 3) return "no command after the time";
    const std::string_view name = words[2].text;
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (s.name == name) syntax = &s;
    if (!syntax) return "unknown command " + QuoteName(name);
    out.action = syntax->action;
    const std::string usage = std::string(name) + " takes " + syntax->arguments;

    if (out.action == InputScriptAction::TapButton || out.action == InputScriptAction::ExpectText) {
        if (words.size() < 4) return usage;
        if (out.action == InputScriptAction::TapButton) {
            out.name = std::string(Trim(line.substr(words[2].end)));
        } else {
            out.name = std::string(words[3].text);
            out.text = std::string(Trim(line.substr(words[3].end)));
        }
        return {};
    }
    size_t next = 3;
    const size_t expected = 3u + (syntax->touchId ? 1u : 0u) + (syntax->position ? 2u : 0u);
    if (words.size() != expected) return usage;
    if (syntax->touchId && (!ParseNumber(words[next++].text, out.touchId) || out.touchId < 0))
        return usage + "; the touch ID is a whole number, 0 or more";
    if (syntax->position &&
        (!ParseNumber(words[next].text, out.position.x) || !ParseNumber(words[next + 1].text, out.position.y)))
        return usage + "; X and Y are numbers of screen pixels";
    return {};
}

// Malformed lines named one by one; the rest are counted in one line.
constexpr size_t kMostErrorsNamed = 20;

// Where the line's comment starts: a '#' at the line's start or after a space or tab. One inside a
// word ("Buy#2") belongs to the word.
size_t CommentStart(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    return line.size();
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    InputScript script;
    script.file = file;
    const size_t errorsBefore = errors.size();
    size_t bad = 0;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        line = line.substr(0, CommentStart(line));
        const std::vector<Word> words = SplitWords(line);
        if (words.empty()) continue;
        InputScriptCommand command;
        command.line = lineNumber;
        const std::string error = ParseCommand(line, words, command);
        if (error.empty()) {
            script.commands.push_back(std::move(command));
        } else if (++bad <= kMostErrorsNamed) {
            errors.push_back(file + ":" + std::to_string(lineNumber) + ": " + error);
        }
    }
    if (bad > kMostErrorsNamed)
        errors.push_back(file + ": " + std::to_string(bad - kMostErrorsNamed) + " more malformed lines not shown");
    if (errors.size() != errorsBefore) return std::nullopt;
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const InputScriptCommand& a, const InputScriptCommand& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> LoadInputScriptFile(const std::string& path, std::vector<std::string>& errors) {
    std::string error;
    const std::optional<std::string> text = ReadFileText(path, error);
    if (!text) {
        errors.push_back(path + ": " + error);
        return std::nullopt;
    }
    return ParseInputScript(*text, path, errors);
}

}  // namespace pf
