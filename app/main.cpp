#include "app/game_app.h"

int main(int argc, char** argv) { return app::RunGame(argc, argv); }
