#pragma once
// The single game manager: the hub of game events, the relays through which the hook reports
// its phases (the face the rest of the game sees, GameHub), the round's gold and the persisted gold
// total, pause, and the frame-rate set-up; and the flow between the main menu and the gameplay
// scene, the round cycle and the HUD panels (GameManager_Flow.cpp). It lives on a persistent scene
// object; a second manager removes itself at creation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Script/Hub/GameHub.h"
#include "Script/Progress/CatchList.h"
#include "platform/core/object.h"
#include "platform/core/engine.h"
#include "platform/core/serialize_fwd.h"
#include "platform/io/settings_store.h"

namespace deepline {

class BasePanel;
class DarknessManager;
class FishManager;
class HookController;
class HookFish;
class SpotlightSystem;

class GameManager : public GameHub {
public:
    // The live game manager, or none.
    static GameManager* Instance();

    std::string mainMenuScene = "MainMenu";
    std::string gameplayScene = "GamePlay";
    bool dontDestroyOnLoad = true;
    float awardPanelDelay = 1.5f;  // seconds between the hook reaching the top and the result panel

    static void DescribeFields(pf::FieldList<GameManager>& f);

    // Relays (see GameHub).
    void OnHookStartDive() override;
    void OnHookStartReturn() override;
    void OnHookReachBottom() override;
    void OnHookCurrentSpeedChanged() override;
    void OnCatchFish(HookableFish& fish) override;
    void OnHookReachSurface() override;
    void OnHookReachTop() override;
    void OnHitObstacle() override;

    void PauseGame();
    void ResumeGame();
    bool IsPaused() const override { return isPaused; }
    // The pause panel's "Back": resumes, then goes back to the main menu as the result panel's does.
    void LeaveRound();
    // The window or the page lost focus (true) or has it back (false): pauses, and on return
    // resumes when `resumeOnReturn` says so, unless the game was paused already when the player
    // went away. Not resumed, the pause stays for the player to end (the pause panel's "Resume").
    void OnAppAway(bool away, bool resumeOnReturn = true);

    // The main menu's "Start": drops the last gameplay scene's references, shows the loading
    // panel and loads the gameplay scene.
    void StartGame();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    friend struct GameManagerTestAccess;

    void LoadPlayerGold();
    // Adds a positive amount to the total and notes it in `changes` for the round's write; the
    // total saturates at its largest value instead of overflowing.
    void AddPlayerGold(int32_t delta, pf::SettingsStore::Values& changes);
    // The round's gold, landed fish and depth record in one store write, so a crash keeps all of
    // them or none. When the write fails they stay in the store's memory for the next one.
    void SaveRound();
    // Start-up call: vertical sync off, screen kept awake, target frame rate from the display.
    static void UnlockFrameRate();
    // Switches the spawner found by object search on or off; nothing without one.
    void SetFishManagerActive(bool active);
    // The prices of the carrier's hooked fish that still exist; 0 without a carrier.
    int32_t HookedFishGold() const;

    // --- scene and round flow (GameManager_Flow.cpp) ---
    void LoadMainMenuScene();
    void OnMainMenuLoaded();
    void OnGameplayLoaded();
    // The result panel after awardPanelDelay seconds of real time, whatever the time scale.
    void ShowAwardPanel();
    void ShowAwardPanelImmediate();
    // The result panel's "Continue": another dive in the same gameplay scene.
    void RestartRound();
    // The result panel's "Back".
    void ReturnToMainMenuScene();
    void BindFishingRodPanelEvents();
    void UnbindFishingRodPanelEvents();
    void RefreshFishingRodPanel();
    void RefreshFishHookPanel();
    void RefreshPlayerGoldPanel();

    // --- upgrades and the catch log (GameManager_Progress.cpp) ---
    // A menu panel made once and opened over the main menu, refreshed at every opening.
    void OpenMenuPanel(const char* templateName, const char* panelName);
    // The stored upgrade levels onto the new gameplay scene's hook data.
    void ApplyStoredUpgrades();
    // The deepest point of the dive, noted when the hook turns back.
    void NoteDiveDepth();
    // The landed fish and the dive into the round's changes; notes a new depth record for the result panel.
    void NoteLandedCatch(pf::SettingsStore::Values& changes);

    static pf::Handle<GameManager> s_Instance;
    static const pf::StartupCall s_UnlockFrameRateAtStartup;

    bool isPaused = false;
    bool pausedByLeaving = false;  // the pause came from the window losing focus
    pf::Handle<BasePanel> fishingRodPanel;
    pf::Handle<BasePanel> fishHookPanel;
    pf::Handle<BasePanel> playerGoldPanel;
    pf::Handle<FishManager> fishManager;
    pf::Handle<HookController> hookCtrl;
    pf::Handle<HookFish> hookFish;
    // Found again at every gameplay start (the spotlight also at every round restart).
    pf::Handle<DarknessManager> darknessManager;
    pf::Handle<SpotlightSystem> spotlightSystem;
    int32_t m_CurrentGold = 0;
    int32_t m_PlayerGold = 0;
    float m_DiveDepth = 0.0f;       // deepest point of this round's dive
    int32_t m_NewDepthRecord = 0;  // whole metres when this round set a record, else 0
    std::vector<CaughtFish> m_RoundCatch;  // what this round landed, for the result panel
    bool m_ShopAfterMenu = false;          // the result panel's "Shop": open it once the menu is back
    std::optional<float> m_SpawnCountdownAtPause;  // the spawner's countdown when the pause began
};

}  // namespace deepline
