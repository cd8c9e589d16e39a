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
    // The game pauses while the page is hidden or the window has lost focus (see OnAppAway).
    game.away = [](bool away) {
        if (deepline::GameManager* manager = deepline::GameManager::Instance()) manager->OnAppAway(away);
    };
    // The pause key pauses a round in play and resumes a paused game, as the HUD's pause button and
    // the pause panel's "Resume" do; outside the gameplay scene it does nothing.
    game.pauseKey = [] {
        if (auto* control = pf::Engine::Current().FindObjectOfType<deepline::PauseControl>()) control->TogglePause();
    };
    return app::RunGame(argc, argv, game);
}
