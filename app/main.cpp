#include "Script/GameTypes.h"
#include "app/demo_clicks.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    // Every type the game's files and the demo scene name, before anything is read.
    deepline::RegisterGameTypes();
    app::RegisterDemoTypes();
    return app::RunGame(argc, argv);
}
