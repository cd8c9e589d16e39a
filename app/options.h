#pragma once
// The game's command line.
#include <optional>
#include <string>

#include "platform/base/log.h"

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;  // empty: the user's data folder
    std::string assetsDir;  // empty: found beside the binary or in the source tree
    std::string logFile;
    pf::LogLevel logLevel = pf::LogLevel::Warning;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string scriptFile;
    std::string recordFile;  // --record: where this run's input goes
    std::string replayFile;  // --replay: a recording to play instead of live input
    int autoplayRounds = 0;
    std::string bot = "simple";  // who plays the autoplay rounds: simple, skilled or careless
    std::optional<double> maxSeconds;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;  // --window was given: it wins over the place the window was last left
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    std::string language;  // empty: the stored choice, else the system's
};

// Parses argv. On a bad argument returns none and sets `error` to a message naming the flag.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

// The usage text printed by --help.
const char* UsageText();

}  // namespace app
