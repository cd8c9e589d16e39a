/*
 * Writes recordings as text and parses that text back into a Recording. Both directions draw on
 * the kEvents table: EventLine reads a line by its row, and RecordedEventLine finds the row for an
 * event and writes from it. Parser moves through the header, frames, assets and end sections, its
 * handlers filling one Recording. A bad line adds an error and parsing goes on, so one pass
 * reports the faults of later lines too; only a bad format line makes it ignore the rest. A single
 * error means no Recording is returned.
 */
#include "platform/io/recording.h"

#include <fmt/format.h>

#include <set>

#include "platform/base/content_hash.h"
#include "platform/base/quoted_name.h"
#include "platform/io/text_words.h"

namespace pf {

namespace {

constexpr std::string_view kFormatWord = "deepline-recording";

using Kind = PointerEvent::Kind;

// Event lines: the word, what it carries, and the pointer event it stands for.
struct EventSyntax {
    std::string_view word;
    RecordedEvent::Kind kind;
    Kind pointer;
    const char* arguments;  // for messages
    // A whole number follows the word and is read into the pointer event's id; mouse-present
    // borrows this slot for its 1 or 0.
    bool id;
    bool position;
    bool on;  // the event's down / present flag, for the words that fix it
};

// The key, away and back rows carry MousePosition only to fill the column: SyntaxOf matches them
// by kind alone, before it looks at the pointer kind.
constexpr EventSyntax kEvents[] = {
    {"mouse", RecordedEvent::Kind::Pointer, Kind::MousePosition, "X Y", false, true, false},
    {"button-down", RecordedEvent::Kind::Pointer, Kind::MouseButton, "BUTTON", true, false, true},
    {"button-up", RecordedEvent::Kind::Pointer, Kind::MouseButton, "BUTTON", true, false, false},
    {"mouse-present", RecordedEvent::Kind::Pointer, Kind::MousePresent, "1 or 0", true, false, false},
    {"finger-down", RecordedEvent::Kind::Pointer, Kind::TouchDown, "ID X Y", true, true, false},
    {"finger-move", RecordedEvent::Kind::Pointer, Kind::TouchMove, "ID X Y", true, true, false},
    {"finger-up", RecordedEvent::Kind::Pointer, Kind::TouchUp, "ID", true, false, false},
    {"finger-cancel", RecordedEvent::Kind::Pointer, Kind::TouchCancel, "ID", true, false, false},
    {"key", RecordedEvent::Kind::Key, Kind::MousePosition, "NAME", false, false, false},
    {"away", RecordedEvent::Kind::Away, Kind::MousePosition, "nothing", false, false, false},
    {"back", RecordedEvent::Kind::Back, Kind::MousePosition, "nothing", false, false, false},
};

const EventSyntax* FindEvent(std::string_view word) {
    for (const EventSyntax& e : kEvents)
        if (e.word == word) return &e;
    return nullptr;
}

// Finds the row to write an event with. Only MouseButton has two rows, so only there does the flag
// decide: a release skips button-down, whose flag is true, and gets button-up. Comparing the flag
// for the others would miss, for instance, a MousePresent event that is on.
const EventSyntax& SyntaxOf(const RecordedEvent& event) {
    for (const EventSyntax& e : kEvents) {
        if (e.kind != event.kind) continue;
        if (e.kind != RecordedEvent::Kind::Pointer) return e;
        if (e.pointer == event.pointer.kind && (e.pointer != Kind::MouseButton || e.on == event.pointer.on)) return e;
    }
    return kEvents[0];
}

// Shortest text that reads back as the same float.
std::string Exact(float value) { return fmt::format("{}", value); }

// The parser's place in the file: header items, then frames and their events, then the files
// read, then the end.
enum class Section { Header, Frames, Assets, Ended };

class Parser {
public:
    Parser(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    // Good for one call per Parser: section, seen items and line number live in members, and the
    // finished recording is moved out.
    std::optional<Recording> Parse(std::string_view text) {
        recording_.file = file_;
        bool first = true;
        bool isRecording = true;
        ForEachLine(text, [&](int number, std::string_view line) {
            if (!isRecording) return;
            line_ = number;
            const std::vector<TextWord> words = SplitWords(line);
            // A line without words does not use up the first-line check, so the comment that
            // RecordingHeaderText puts above the format line does no harm.
            if (words.empty()) return;
            if (first) {
                first = false;
                isRecording = FormatLine(words);
                return;
            }
            Line(line, words);
        });
        // The caller's list may already hold errors from elsewhere, so success means that none
        // were added here, not that the list is empty.
        const size_t before = errorsBefore_;
        if (first) Fail(0, "empty: a recording starts with \"deepline-recording 1\"");
        else if (isRecording && section_ != Section::Ended)
            Fail(0, "no \"end\" line: the recording was not finished (the run that made it did not end cleanly)");
        if (errors_.size() != before) return std::nullopt;
        return std::move(recording_);
    }

private:
    void Fail(int line, const std::string& what) {
        errors_.push_back(file_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what);
    }
    void Fail(const std::string& what) { Fail(line_, what); }

    // False stops the parse after this one error; otherwise a file of another kind would give an
    // error for nearly every line.
    bool FormatLine(const std::vector<TextWord>& words) {
        int format = 0;
        if (words[0].text != kFormatWord || words.size() != 2 || !ParseWordNumber(words[1].text, format)) {
            Fail("not a recording: the first line must be \"deepline-recording 1\" (an input script plays with --script)");
            return false;
        }
        if (format != kRecordingFormat) {
            Fail("recording format " + std::to_string(format) + " is not the one this game reads (" +
                 std::to_string(kRecordingFormat) + ")");
            return false;
        }
        return true;
    }

    void Line(std::string_view line, const std::vector<TextWord>& words) {
        const std::string_view word = words[0].text;
        if (section_ == Section::Ended) return Fail("nothing may follow the \"end\" line");
        // "screen" has two meanings: the starting size in the header, a change of size once a
        // frame line has come. The other three words go to HeaderLine in any section before the
        // end, so that it can say they came too late.
        if (word == "version" || word == "seed" || word == "setting" || (word == "screen" && section_ == Section::Header))
            return HeaderLine(line, words);
        if (word == "asset") return AssetLine(line, words);
        if (word == "end") return EndLine(words);
        if (section_ == Section::Assets) return Fail(QuoteName(word) + " after the \"asset\" lines: they come last, before \"end\"");
        if (word == "frame") return FrameLine(words);
        if (word == "screen") return ScreenLine(words);
        const EventSyntax* syntax = FindEvent(word);
        if (!syntax) return Fail("unknown line " + QuoteName(word));
        if (section_ == Section::Header) return Fail(QuoteName(word) + " before the first \"frame\" line");
        EventLine(*syntax, words);
    }

    void HeaderLine(std::string_view line, const std::vector<TextWord>& words) {
        const std::string_view word = words[0].text;
        if (section_ != Section::Header) return Fail(QuoteName(word) + " belongs to the header, before the first frame");
        RecordingHeader& h = recording_.header;
        if (word == "setting") {
            int32_t value = 0;
            if (words.size() != 3 || !ParseWordNumber(words[2].text, value))
                return Fail("setting takes KEY VALUE, the value a 32-bit whole number");
            // emplace leaves the first value in place when the key is already there, and its false
            // result exposes the duplicate.
            if (!h.settings.emplace(std::string(words[1].text), value).second)
                return Fail("a second value for the setting " + QuoteName(words[1].text));
            return;
        }
        // Noted before the value is checked, so a malformed seed line gives its own error and not
        // also a missing seed at the first frame.
        if (!seen_.emplace(std::string(word)).second) return Fail("a second " + QuoteName(word) + " line");
        if (word == "version") {
            if (words.size() < 2) return Fail("version takes the game's version");
            // Taken from the raw line rather than from the words, so a version may contain spaces.
            h.version = std::string(TrimLine(line.substr(words[0].end)));
        } else if (word == "seed") {
            if (words.size() != 2 || !ParseWordNumber(words[1].text, h.seed)) return Fail("seed takes a whole number, 0 or more");
        } else if (!ScreenSize(words, h.screenWidth, h.screenHeight)) {
            return;
        }
    }

    // Serves both the header and the frames. On failure width and height may already hold the
    // refused numbers, which does not matter because the logged error discards the recording.
    bool ScreenSize(const std::vector<TextWord>& words, int& width, int& height) {
        if (words.size() != 3 || !ParseWordNumber(words[1].text, width) || !ParseWordNumber(words[2].text, height) ||
            width < 1 || height < 1 || width > 65536 || height > 65536) {
            Fail("screen takes WIDTH HEIGHT in pixels, each from 1 to 65536");
            return false;
        }
        return true;
    }

    void FrameLine(const std::vector<TextWord>& words) {
        // The first frame line closes the header even if the line itself turns out bad; the lines
        // below it are then judged as frame content. Settings are optional, the three items
        // checked here are not.
        if (section_ == Section::Header) {
            for (const char* item : {"version", "seed", "screen"})
                if (!seen_.count(item)) Fail(std::string("the header has no \"") + item + "\" line before the first frame");
            section_ = Section::Frames;
        }
        RecordedFrame frame;
        if (words.size() < 2 || words.size() > 3 || !ParseWordNumber(words[1].text, frame.number) || frame.number < 1)
            return Fail("frame takes its number (1 or more) and, when it changed, its length in seconds");
        const int last = recording_.frames.empty() ? 0 : recording_.frames.back().number;
        // Numbers must rise strictly but may skip: 57 after 1 is fine, a second 57 is not. The
        // player relies on this order, as it only ever compares with the next frame in the list.
        if (frame.number <= last)
            return Fail("frame " + std::to_string(frame.number) + " after frame " + std::to_string(last) +
                        ": frame numbers must rise");
        if (words.size() == 3) {
            if (!ParseWordNumber(words[2].text, frame.seconds) || frame.seconds < 0.0f)
                return Fail("a frame's length is a number of seconds, 0 or more");
        } else if (recording_.frames.empty()) {
            return Fail("the first frame needs its length in seconds");
        } else {
            // The length is copied in, so each stored frame has its own: "frame 57" after "frame 1
            // 0.016666668" also gets 0.016666668.
            frame.seconds = recording_.frames.back().seconds;
        }
        recording_.frames.push_back(std::move(frame));
    }

    // Gives the last frame that parsed. After a bad later frame line that is the frame before it,
    // so events may land on the wrong one, but the error already logged keeps the result from
    // being returned. Use the pointer at once: the next frame added may move the vector's storage.
    RecordedFrame* CurrentFrame() {
        if (recording_.frames.empty()) {
            Fail("this line needs a \"frame\" line above it");  // the first frame line itself was bad
            return nullptr;
        }
        return &recording_.frames.back();
    }

    void ScreenLine(const std::vector<TextWord>& words) {
        int width = 0;
        int height = 0;
        if (!ScreenSize(words, width, height)) return;
        if (RecordedFrame* frame = CurrentFrame()) frame->screen = std::make_pair(width, height);
    }

    void EventLine(const EventSyntax& syntax, const std::vector<TextWord>& words) {
        const std::string usage = std::string(syntax.word) + " takes " + syntax.arguments;
        RecordedEvent event;
        event.kind = syntax.kind;
        event.pointer.kind = syntax.pointer;
        event.pointer.on = syntax.on;
        if (syntax.kind == RecordedEvent::Kind::Key) {
            if (words.size() != 2 || words[1].text != kEscapeKey) return Fail(usage + " (the game reads \"escape\")");
            event.key = std::string(words[1].text);
        } else {
            // The word itself, plus one for an id and two for a position: "finger-down 3 360 900"
            // needs 1 + 1 + 2 = 4 words, "away" needs 1.
            const size_t expected = 1u + (syntax.id ? 1u : 0u) + (syntax.position ? 2u : 0u);
            if (words.size() != expected) return Fail(usage);
            // Index of the next unread argument: the id moves it to 2, so X is word 2 for a finger
            // and word 1 for the mouse.
            size_t next = 1;
            if (syntax.id && !ParseWordNumber(words[next++].text, event.pointer.id)) return Fail(usage + ", as whole numbers");
            // The number was read as an id; it moves to the flag and the id goes back to 0, so
            // "mouse-present 1" ends as on = true, id = 0.
            if (syntax.pointer == Kind::MousePresent) {
                if (event.pointer.id != 0 && event.pointer.id != 1) return Fail(usage);
                event.pointer.on = event.pointer.id == 1;
                event.pointer.id = 0;
            }
            if (syntax.position && (!ParseWordNumber(words[next].text, event.pointer.position.x) ||
                                    !ParseWordNumber(words[next + 1].text, event.pointer.position.y)))
                return Fail(usage + "; X and Y are numbers of screen pixels");
        }
        if (RecordedFrame* frame = CurrentFrame()) frame->events.push_back(std::move(event));
    }

    void AssetLine(std::string_view line, const std::vector<TextWord>& words) {
        if (section_ == Section::Header) return Fail("\"asset\" lines come after the frames");
        // From here on frame, screen and event lines are refused; only further assets and the end
        // line may follow.
        section_ = Section::Assets;
        uint64_t hash = 0;
        if (words.size() < 3 || words.back().text.size() != 16 || !ParseWordNumber(words.back().text, hash, 16))
            return Fail("asset takes PATH and its fingerprint, 16 hex digits");
        // The path is what lies between the first word and the fingerprint, so it may contain
        // spaces. In "asset scenes/Boot.json 2f0c9a1b3d4e5f60" the first word ends at 5 and the
        // last at 39, so the fingerprint starts at 23 and the path is cut from 5 to 23, then
        // trimmed.
        const size_t hashStart = words.back().end - words.back().text.size();
        const std::string path(TrimLine(line.substr(words[0].end, hashStart - words[0].end)));
        if (!recording_.assets.emplace(path, hash).second) Fail("a second line for the asset " + QuoteName(path));
    }

    void EndLine(const std::vector<TextWord>& words) {
        const int last = recording_.frames.empty() ? 0 : recording_.frames.back().number;
        int end = 0;
        // The end may lie past the last frame line, because frames in which nothing changed have
        // no line: "frame 57" followed by "end 3600" is valid.
        if (words.size() != 2 || !ParseWordNumber(words[1].text, end) || end < last)
            return Fail("end takes the number of the run's last frame, " + std::to_string(last) + " or more");
        if (section_ == Section::Header) return Fail("\"end\" before any frame");
        recording_.endFrame = end;
        section_ = Section::Ended;
    }

    // Both references belong to the caller and must outlive the parser.
    const std::string& file_;
    std::vector<std::string>& errors_;
    // Must stay declared after errors_, since members are initialised in declaration order and
    // this one reads it.
    size_t errorsBefore_ = errors_.size();
    Recording recording_;
    Section section_ = Section::Header;
    std::set<std::string, std::less<>> seen_;  // header items given
    int line_ = 0;
};

}  // namespace

// Writes the three items FrameLine insists on before the first frame. A setting's key has to be a
// single word, as HeaderLine accepts exactly three words on that line.
std::string RecordingHeaderText(const RecordingHeader& h) {
    std::string text = "# Deepline recording: the input of one run, frame by frame (see README, \"Recordings\").\n";
    text += fmt::format("{} {}\nversion {}\nseed {}\nscreen {} {}\n", kFormatWord, kRecordingFormat, h.version, h.seed,
                        h.screenWidth, h.screenHeight);
    for (const auto& [key, value] : h.settings) text += fmt::format("setting {} {}\n", key, value);
    return text;
}

// The comparison is exact on purpose: a frame without a length replays with the previous one, so
// even a tiny difference has to be written. With no `last` the length is always there, as the
// parser demands of the first frame.
std::string RecordedFrameLine(int number, float seconds, std::optional<float> last) {
    if (last && *last == seconds) return fmt::format("frame {}\n", number);
    return fmt::format("frame {} {}\n", number, Exact(seconds));
}

std::string RecordedScreenLine(int width, int height) { return fmt::format("screen {} {}\n", width, height); }

// Writes word, id and position in the order EventLine reads them back.
std::string RecordedEventLine(const RecordedEvent& event) {
    const EventSyntax& syntax = SyntaxOf(event);
    const PointerEvent& p = event.pointer;
    switch (event.kind) {
        case RecordedEvent::Kind::Key: return fmt::format("key {}\n", event.key);
        case RecordedEvent::Kind::Away:
        case RecordedEvent::Kind::Back: return fmt::format("{}\n", syntax.word);
        case RecordedEvent::Kind::Pointer: break;
    }
    // Handled apart because the value to write is the flag, while the table's id column would
    // print the id.
    if (p.kind == Kind::MousePresent) return fmt::format("mouse-present {}\n", p.on ? 1 : 0);
    std::string line(syntax.word);
    if (syntax.id) line += fmt::format(" {}", p.id);
    if (syntax.position) line += " " + Exact(p.position.x) + " " + Exact(p.position.y);
    return line + "\n";
}

// Assets come before the end line because the parser accepts nothing after it. endFrame must not
// be below the last frame written, or EndLine refuses the file.
std::string RecordingTrailerText(const std::map<std::string, uint64_t, std::less<>>& assets, int endFrame) {
    std::string text;
    for (const auto& [path, hash] : assets) text += fmt::format("asset {} {}\n", path, ContentHashText(hash));
    return text + fmt::format("end {}\n", endFrame);
}

std::optional<Recording> ParseRecording(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    return Parser(file, errors).Parse(text);
}

std::optional<Recording> LoadRecordingFile(const std::string& path, std::vector<std::string>& errors) {
    return LoadTextFile(path, errors, [&](std::string_view text) { return ParseRecording(text, path, errors); });
}

}  // namespace pf
