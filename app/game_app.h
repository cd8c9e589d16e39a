#pragma once
// The application: reads the command line, sets up the log, the settings store, the engine and a
// backend, and runs the frame loop. It knows the game only through the wiring main() hands it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_view.h"

namespace app {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitBadArguments = 2;  // bad flags or unreadable files
constexpr int kExitScriptFailed = 3;
// A run ended by SIGINT, SIGTERM or SIGHUP exits 128 + the signal (130, 143, 129), as shells
// report it, after the frame under way finished and the store was saved.
constexpr int kExitSignalBase = 128;

// What the window or the page tells the game, besides input, and what the bots see of it.
struct GameWiring {
    std::function<void(bool away)> away;  // the window lost focus or the page was hidden (true), or is back
    std::function<void()> pauseKey;       // the player pressed the pause key
    std::function<void(BotView&)> readBotView;               // this frame's view, for --bot skilled/careless
    std::function<std::vector<std::string>()> shopUpgradeNames;  // the shop's rows, top to bottom
    std::function<std::optional<ShownPrice>(const std::string&)> readShopPrice;  // a price label, as shown
    // Picks and loads the texts' language from --lang (empty when not given), else what the game
    // keeps, else the system's locales in order; a refusal of the --lang value, or empty.
    std::function<std::string(const std::string& requested, const std::vector<std::string>& locales)> language;
};

int RunGame(int argc, const char* const* argv, const GameWiring& game);

}  // namespace app
