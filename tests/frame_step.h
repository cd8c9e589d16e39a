#pragma once
// One frame of the game's 60-a-second clock, for tests that step an engine by hand. Shared so that
// no test file defines its own at file scope (the test build compiles files in batches).
inline constexpr float kFrame = 1.0f / 60.0f;
