#include "Script/GamePlay/GameManager.h"
#include "Script/GamePlay/PauseControl.h"
#include "Script/GameTypes.h"
#include "app/demo_clicks.h"
#include "app/game_app.h"
#include "platform/core/engine.h"

int main(int argc, char** argv) {
    // Every type the game's files and the demo scene name, before anything is read.
    deepline::RegisterGameTypes();
    app::RegisterDemoTypes();
    app::GameWiring game;
#ifdef DEEPLINE_HAS_WEB
    // The game pauses while the page is hidden or has lost focus. A phone comes back with a finger
    // anywhere on the screen, so a round in play comes back to the pause panel; elsewhere (menus,
    // the result's wait) the game goes on.
    game.away = [](bool away) {
        deepline::GameManager* manager = deepline::GameManager::Instance();
        if (!manager) return;
        const auto* control = pf::Engine::Current().FindObjectOfType<deepline::PauseControl>();
        manager->OnAppAway(away, /*resumeOnReturn=*/!(control && control->RoundInPlay()));
    };
#else
    // The game pauses while the window has lost focus, and goes on when it has it back (see OnAppAway).
    game.away = [](bool away) {
        if (deepline::GameManager* manager = deepline::GameManager::Instance()) manager->OnAppAway(away);
    };
#endif
    // The pause key pauses a round in play and resumes a paused game, as the HUD's pause button and
    // the pause panel's "Resume" do; outside the gameplay scene it does nothing.
    game.pauseKey = [] {
        if (auto* control = pf::Engine::Current().FindObjectOfType<deepline::PauseControl>()) control->TogglePause();
    };
    return app::RunGame(argc, argv, game);
}
