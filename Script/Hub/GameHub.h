#pragma once
// The game manager's face to the rest of the game: the game events, the relays through which the
// hook and the carrier report what happened, the pause state and the gold total's key. The game
// manager (GamePlay/GameManager.h) is its one implementation; the hook, the carrier and the fish
// side reach it only through here, so they need nothing of the game's flow, which needs them.
#include <algorithm>
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/io/settings_store.h"

namespace deepline {

class GameManager;
class HookableFish;

class GameHub : public pf::Behaviour {
public:
    // The live game manager, or none.
    static GameHub* Instance();

    static constexpr const char* PlayerGoldKey = "PlayerGoldTotal";
    // The stored gold total; gold is only ever added to, so a total below 0 (an edited file) reads
    // as 0. 0 without a store.
    static int32_t StoredGold(const pf::SettingsStore* store) {
        return store ? std::max(store->GetInt(PlayerGoldKey, 0), 0) : 0;
    }

    // Game events, raised only by the manager.
    pf::OwnedEvent<GameManager, HookableFish&> FishCaught;
    pf::OwnedEvent<GameManager> HookReachedBottom;
    pf::OwnedEvent<GameManager> HookReachedTop;
    pf::OwnedEvent<GameManager> ObstacleHit;
    pf::OwnedEvent<GameManager> ResultRequested;
    pf::OwnedEvent<GameManager> GameStart_Start;
    pf::OwnedEvent<GameManager> GameStart_End;
    pf::OwnedEvent<GameManager> CanThrowHook;
    pf::OwnedEvent<GameManager> StartThrowHook;
    pf::OwnedEvent<GameManager> StartBackToWaterFace;
    pf::OwnedEvent<GameManager> OnBackToWaterFace;
    pf::OwnedEvent<GameManager> HookStartDive;
    pf::OwnedEvent<GameManager> HookStartReturn;
    pf::OwnedEvent<GameManager> HookReachSurface;
    pf::OwnedEvent<GameManager> HookCurrentSpeedChanged;

    // Relays: the hook and the carrier report here; none of them checks the game's state.
    virtual void OnHookStartDive() = 0;
    virtual void OnHookStartReturn() = 0;
    virtual void OnHookReachBottom() = 0;
    virtual void OnHookCurrentSpeedChanged() = 0;
    virtual void OnCatchFish(HookableFish& fish) = 0;
    // Tallies the round's gold, pays it out, then raises HookReachSurface.
    virtual void OnHookReachSurface() = 0;
    virtual void OnHookReachTop() = 0;
    virtual void OnHitObstacle() = 0;

    virtual bool IsPaused() const = 0;
};

}  // namespace deepline
