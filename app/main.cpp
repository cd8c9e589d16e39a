#include "Script/GamePlay/GameManager.h"
#include "Script/GamePlay/PauseControl.h"
#include "Script/GameTypes.h"
#include "Script/UI/Strings.h"
#include "app/demo_clicks.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/io/settings_store.h"

int main(int argc, char** argv) {
    // Every type the game's files and the demo scene name, before anything is read.
    deepline::RegisterGameTypes();
    app::RegisterDemoTypes();
    app::GameWiring game;
    // The game pauses while the page is hidden or the window has lost focus (see OnAppAway).
    game.away = [](bool away) {
        if (deepline::GameManager* manager = deepline::GameManager::Instance()) manager->OnAppAway(away);
    };
    // The pause key pauses a round in play and resumes a paused game, as the HUD's pause button and
    // the pause panel's "Resume" do; outside the gameplay scene it does nothing.
    game.pauseKey = [] {
        if (auto* control = pf::Engine::Current().FindObjectOfType<deepline::PauseControl>()) control->TogglePause();
    };
    game.language = [](const std::string& requested, const std::vector<std::string>& locales) -> std::string {
        namespace strings = deepline::strings;
        if (!requested.empty() && strings::LanguageOfLocale(requested).empty())
            return "'" + requested + "' is not a language the game has (en, zh)";
        strings::Use(strings::ChooseLanguage(requested, pf::SettingsStore::Current(),
                                             std::vector<std::string_view>(locales.begin(), locales.end())));
        return {};
    };
    return app::RunGame(argc, argv, game);
}
