/*
 * Turns the command line into an Options value, or into an empty result with one sentence in
 * `error` saying what was wrong. ParseOptions walks the arguments once, left to right, using the
 * small number parsers to vet values, and only then checks the flags against each other, so those
 * rules hold in whatever order the flags were typed. The first problem found ends the parse. File
 * and folder names are checked only for being non-empty; no file is opened here.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fast_float/fast_float.h>
#include <string_view>
#include <utility>

namespace app {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "5s" leaves ptr short of end and is refused. It also reads "inf" and "nan", which isfinite turns
// away; a NaN would otherwise pass the callers' `s < 0` test.
bool ParseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = fast_float::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The type of `out` sets the range: a value too big for it fails through ec, and an unsigned type
// takes no minus sign. With "12ab", `out` already holds 12 when this returns false, so callers
// must not use it after a failure.
template <class Int>
bool ParseInt(std::string_view text, Int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first 'x': "540x960" gives w = 540 and h = 960, while "540x960x2" fails because
// "960x2" is not a whole number. A missing side fails as empty text. Each side must be from 1 to
// 16384.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

}  // namespace

// Plain text, not built from the parser: a new flag, or a changed default or value list, has to be
// edited here too.
const char* UsageText() {
    return "usage: deepline [--headless] [--data-dir DIR] [--assets DIR] [--log-file FILE]\n"
           "                [--log-level info|warning|error] [--seed N] [--script FILE] [--autoplay ROUNDS]\n"
           "                [--bot simple|skilled|careless] [--record FILE] [--replay FILE] [--max-seconds S]\n"
           "                [--window WxH] [--screenshot FILE --screenshot-at S] [--lang L] [--help]\n"
           "\n"
           "  --headless         no window; simulated clock; 720x1280 screen\n"
           "  --data-dir DIR     where settings.json (the gold total) lives\n"
           "                     (default $XDG_DATA_HOME/deepline, else ~/.local/share/deepline)\n"
           "  --assets DIR       the assets folder to play from (default: the project's assets/)\n"
           "  --log-file FILE    write every log line to FILE\n"
           "  --log-level LEVEL  lowest level shown on the console (default warning)\n"
           "  --seed N           seed of the random source\n"
           "  --script FILE      timed input, one command a line\n"
           "  --autoplay ROUNDS  play ROUNDS rounds through the real input path, then quit\n"
           "  --bot NAME         who plays the autoplay rounds: simple (random holds, the default),\n"
           "                     skilled (aims, manages the light, shops) or careless (as skilled,\n"
           "                     but ignores the light)\n"
           "  --record FILE      write this run's input, frame by frame, to FILE\n"
           "  --replay FILE      play a recording: its seed, screen, settings and input, frame by frame\n"
           "  --max-seconds S    stop after S seconds of game time\n"
           "  --window WxH       window size in pixels (default: as last left, else 540x960)\n"
           "  --screenshot FILE  write a PNG of the frame at --screenshot-at seconds, then exit\n"
           "  --lang L           language of the texts: en or zh (default: the one chosen in the menu,\n"
           "                     else the system's, else en)\n"
           "  --help             show this text\n";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    // Remembers the flag itself, because `--bot simple` names the default and o.bot alone could
    // not show that it was given.
    bool botGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Takes the next argument whatever it looks like, even one starting with dashes. Moving
        // `i` here makes the loop step over the value instead of reading it as a flag.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Returns nullopt so that a branch can set the message and leave ParseOptions in one
        // statement.
        auto bad = [&](std::string_view v, const char* expected) {
            error = std::string(flag) + ": '" + std::string(v) + "' is not " + expected;
            return std::nullopt;
        };
        std::string_view v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad flag elsewhere on the line is still an error.
            o.help = true;
        } else if (flag == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An argument can be present but empty, as from a quoted shell variable that is not
            // set. It is refused because an empty string stands for "not given" in the checks
            // after the loop.
            if (v.empty()) return bad(v, "a folder");
            o.dataDir = v;
        } else if (flag == "--assets") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return bad(v, "a folder");
            o.assetsDir = v;
        } else if (flag == "--log-file") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return bad(v, "a file name");
            o.logFile = v;
        } else if (flag == "--log-level") {
            if (!value(v)) return std::nullopt;
            if (!pf::ParseLogLevel(v, o.logLevel)) return bad(v, "one of info, warning, error");
        } else if (flag == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, o.seed)) return bad(v, "a whole number from 0 to 18446744073709551615");
            // Every seed value is valid, 0 included, so only a separate flag can tell the --replay
            // check that one was given.
            o.seedGiven = true;
        } else if (flag == "--script") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return bad(v, "a file name");
            o.scriptFile = v;
        } else if (flag == "--record" || flag == "--replay") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return bad(v, "a file name");
            (flag == "--record" ? o.recordFile : o.replayFile) = v;
        } else if (flag == "--autoplay") {
            if (!value(v)) return std::nullopt;
            // Zero is refused because the checks below read 0 rounds as no --autoplay.
            if (!ParseInt(v, o.autoplayRounds) || o.autoplayRounds < 1) return bad(v, "a whole number of rounds, 1 or more");
        } else if (flag == "--bot") {
            if (!value(v)) return std::nullopt;
            if (v != "simple" && v != "skilled" && v != "careless") return bad(v, "one of simple, skilled, careless");
            o.bot = v;
            botGiven = true;
        } else if (flag == "--max-seconds") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            if (!ParseDouble(v, s) || s < 0) return bad(v, "a number of seconds, 0 or more");
            o.maxSeconds = s;
        } else if (flag == "--window") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.windowWidth, o.windowHeight)) return bad(v, "a size like 540x960");
            o.windowGiven = true;
        } else if (flag == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return bad(v, "a file name");
            o.screenshotFile = v;
        } else if (flag == "--screenshot-at") {
            if (!value(v)) return std::nullopt;
            double s = 0;
            if (!ParseDouble(v, s) || s < 0) return bad(v, "a number of seconds, 0 or more");
            o.screenshotAt = s;
        } else if (flag == "--lang") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return bad(v, "a language");
            // Only emptiness is checked here; the language function that main() wires up decides
            // whether the game has this language.
            o.language = v;
        } else {
            // Flags are compared whole and there are no positional arguments, so "--seed=5" and a
            // bare word both end here.
            error = "unknown flag '" + std::string(flag) + "' (see --help)";
            return std::nullopt;
        }
    }
    if (botGiven && o.autoplayRounds == 0) {
        error = "--bot needs --autoplay ROUNDS (the number of rounds it plays)";
        return std::nullopt;
    }
    if (!o.replayFile.empty()) {
        // A replay is the recorded run again: its seed, settings and input come from the file.
        const std::pair<bool, const char*> clashes[] = {{!o.scriptFile.empty(), "--script"},
                                                        {o.autoplayRounds > 0, "--autoplay"},
                                                        {o.seedGiven, "--seed"},
                                                        {!o.dataDir.empty(), "--data-dir"},
                                                        {!o.recordFile.empty(), "--record"},
                                                        {o.windowGiven, "--window"}};
        // Reports one clash at a time, in the table's order: with both --seed and --script given,
        // the message names --script.
        for (const auto& [given, name] : clashes)
            if (given) {
                error = std::string("--replay takes the seed, the screen, the settings and the input from the "
                                    "recording, and keeps nothing: leave out ") + name;
                return std::nullopt;
            }
    }
    if (!o.recordFile.empty() && o.autoplayRounds > 0) {
        error = "--record: the autoplay bot draws from the game's random source and writes its own log lines, so "
                "its run would not replay the same; record a --script run or your own play";
        return std::nullopt;
    }
    // A --screenshot without a time is taken at 1 second. The default is filled in only when a
    // file is named, so the next check still catches a --screenshot-at given alone.
    if (!o.screenshotFile.empty() && !o.screenshotAt) o.screenshotAt = 1.0;
    if (o.screenshotAt && o.screenshotFile.empty()) {
        error = "--screenshot-at needs --screenshot FILE";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
