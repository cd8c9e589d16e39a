#pragma once
// What a bot sees of the game, read each frame from the running scene (main() hands the app the
// reader): the hook and its gear, the light, the fish in view and the gold total. It is what a player reads off the screen, so a bot
// decides from it and acts only through the pointer; nothing here changes the game.
// Fish are listed only where there is light enough to see them (kSeeingLight), as on screen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace app {

// The light map's value under which a fish cannot be made out on screen.
inline constexpr float kSeeingLight = 0.15f;

struct SeenFish {
    pf::Vec2 offset{0.0f};  // from the hook, metres (world units), y up
    int32_t price = 0;
};

struct HookedFish {
    pf::ObjectId id;
    int32_t price = 0;
};

// A price as the shop shows it ("60 gold", "Need 14.5K"): the least it can be, and whether the
// label is the affordable form.
struct ShownPrice {
    int64_t least = 0;
    bool affordable = false;
};

struct BotView {
    bool inRound = false;  // a gameplay scene with its hook is loaded
    int hookState = 0;     // HookController::HookState
    float depth = 0.0f;
    float lineLength = -1.0f;  // negative: no end
    float diveSpeed = 0.0f;    // with this round's bonuses
    float returnSpeed = 0.0f;
    float sideReturnSpeed = 0.0f;  // the greatest sideways speed while returning
    float hookScreenX = 0.0f;  // pixels
    float pixelsPerMetre = 1.0f;
    float screenWidth = 0.0f;  // pixels
    float lightAtHook = 1.0f;  // the light map's value at the hook
    bool spotlightOn = false;
    bool powerOut = false;
    float power = 0.0f;
    float powerDrain = 0.0f;  // per second while the spotlight shines
    float lightDepth = 0.0f;  // where the spotlight comes on, as a player learns after a dive or two
    int hookLimit = 0;
    std::vector<HookedFish> hooked;  // oldest first: the one a full hook lets go
    std::vector<SeenFish> fish;  // free fish in view and in light
    int32_t goldTotal = 0;
};

}  // namespace app
