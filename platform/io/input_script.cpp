/*
 * Turns script text into a list of commands sorted by time, or into error messages.
 * ParseInputScript splits the text into lines and words and hands each line that has words to
 * ParseCommand, which finds the command in kSyntax and checks its arguments. One bad line is
 * enough to reject the script, but parsing goes on to the end so that one run reports many
 * mistakes.
 */
#include "platform/io/input_script.h"

#include <algorithm>

#include "platform/base/quoted_name.h"
#include "platform/io/text_words.h"

namespace pf {

namespace {

// One command's form: touchId and position tell ParseCommand how many words to expect and which of
// them to read as numbers.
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
std::string ParseCommand(std::string_view line, const std::vector<TextWord>& words, InputScriptCommand& out) {
    // Reads words[0] unchecked: the caller skips lines without words.
    if (words[0].text != "at") return "a line starts with \"at TIME\", found " + QuoteName(words[0].text);
    if (words.size() < 2 || !ParseWordNumber(words[1].text, out.at) || out.at < 0.0)
        return "\"at\" needs a time in seconds, 0 or more";
    if (words.size() < 3) return "no command after the time";
    const std::string_view name = words[2].text;
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (s.name == name) syntax = &s;
    if (!syntax) return "unknown command " + QuoteName(name);
    out.action = syntax->action;
    const std::string usage = std::string(name) + " takes " + syntax->arguments;

    // Names and texts may hold spaces, so they are cut from the raw line after a word's end, not
    // joined from words. "at 6.0 expect-text Gold Gold: 35" gives the name "Gold" and the text
    // "Gold: 35". Only the name is required; with nothing after it, the expected text is empty.
    if (out.action == InputScriptAction::TapButton || out.action == InputScriptAction::ExpectText) {
        if (words.size() < 4) return usage;
        if (out.action == InputScriptAction::TapButton) {
            out.name = std::string(TrimLine(line.substr(words[2].end)));
        } else {
            out.name = std::string(words[3].text);
            out.text = std::string(TrimLine(line.substr(words[3].end)));
        }
        return {};
    }
    size_t next = 3;
    // The 3 stands for "at", the time and the command. "at 4.0 touch-down 0 360 900" needs 3 + 1 +
    // 2 = 6 words, "at 9.0 quit" just 3. The exact match also keeps the word indexes below in
    // range.
    const size_t expected = 3u + (syntax->touchId ? 1u : 0u) + (syntax->position ? 2u : 0u);
    if (words.size() != expected) return usage;
    // next moves past the ID only when the command has one, so X is word 4 for touch-down and word
    // 3 for press.
    if (syntax->touchId && (!ParseWordNumber(words[next++].text, out.touchId) || out.touchId < 0))
        return usage + "; the touch ID is a whole number, 0 or more";
    if (syntax->position &&
        (!ParseWordNumber(words[next].text, out.position.x) || !ParseWordNumber(words[next + 1].text, out.position.y)))
        return usage + "; X and Y are numbers of screen pixels";
    return {};
}

// Malformed lines named one by one; the rest are counted in one line.
constexpr size_t kMostErrorsNamed = 20;

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    InputScript script;
    script.file = file;
    // The caller's list may already hold messages, so failure is judged by growth, not by the list
    // being non-empty.
    const size_t errorsBefore = errors.size();
    size_t bad = 0;
    ForEachLine(text, [&](int lineNumber, std::string_view line) {
        const std::vector<TextWord> words = SplitWords(line);
        if (words.empty()) return;
        InputScriptCommand command;
        command.line = lineNumber;
        const std::string error = ParseCommand(line, words, command);
        if (error.empty()) {
            script.commands.push_back(std::move(command));
        } else if (++bad <= kMostErrorsNamed) {
            errors.push_back(file + ":" + std::to_string(lineNumber) + ": " + error);
        }
    });
    // With 25 bad lines, 20 are named and this line reports the other 5.
    if (bad > kMostErrorsNamed)
        errors.push_back(file + ": " + std::to_string(bad - kMostErrorsNamed) + " more malformed lines not shown");
    if (errors.size() != errorsBefore) return std::nullopt;
    // The player stops at the first command that is not yet due, so a later line with an earlier
    // time must be moved ahead. The stable sort keeps a press and a release at the same time in
    // their written order.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const InputScriptCommand& a, const InputScriptCommand& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> LoadInputScriptFile(const std::string& path, std::vector<std::string>& errors) {
    return LoadTextFile(path, errors, [&](std::string_view text) { return ParseInputScript(text, path, errors); });
}

}  // namespace pf
