#pragma once
// The frame clock and display settings.
// Scaled time follows the time scale; real time does not. Headless runs feed a simulated
// real delta, so they repeat exactly.
#include <cstdint>

namespace pf {

struct FrameClock {
    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float fixedDeltaTime = 0.02f;    // scaled seconds of one physics step
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame counts as this much, at most
    double time = 0.0;                     // scaled seconds since start
    double unscaledTime = 0.0;             // real seconds since start
    double fixedTime = 0.0;                // scaled seconds of physics steps run
    int64_t frameCount = 0;
};

// What the game may set or read of the display. Backends honour what they can; headless records it.
struct DisplaySettings {
    int screenWidth = 720;
    int screenHeight = 1280;
    uint32_t refreshRateNumerator = 60;  // the display's refresh rate as a ratio
    uint32_t refreshRateDenominator = 1;
    int targetFrameRate = -1;  // -1: the backend's default
    int vSyncCount = 1;        // 0: do not wait for the vertical blank
    bool neverSleep = false;   // keep the screen awake
};

}  // namespace pf
