#pragma once
// The game's behaviour types, by the names scene and template files give them.

namespace deepline {

// Registers the platform's types and then every game behaviour; a second call does nothing. Every
// program that reads the game's scenes or templates calls it first (the app, tests, benchmarks).
void RegisterGameTypes();

}  // namespace deepline
