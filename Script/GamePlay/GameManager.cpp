#include "Script/GamePlay/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Hook/HookFish.h"
#include "platform/input/haptics.h"
#include "platform/io/format.h"
#include "platform/base/log.h"
#include "platform/io/settings_store.h"

namespace deepline {

namespace {

constexpr int kLowestFrameRate = 60;
constexpr int kCatchVibrationMs = 30;  // a short buzz a catch, where the device can

// The display's refresh rate rounded half to even, never below the lowest frame rate. A zero
// denominator, or a rate beyond the integer range, gives the lowest rate.
int TargetFrameRateFor(uint32_t numerator, uint32_t denominator) {
    const double ratio = static_cast<double>(numerator) / static_cast<double>(denominator);
    if (!std::isfinite(ratio)) return kLowestFrameRate;
    const double rounded = std::nearbyint(ratio);  // the default rounding mode sends halves to even
    if (rounded > static_cast<double>(std::numeric_limits<int32_t>::max())) return kLowestFrameRate;
    const int rate = static_cast<int>(rounded);
    return rate > kLowestFrameRate ? rate : kLowestFrameRate;
}

}  // namespace

pf::Handle<GameManager> GameManager::s_Instance;
const pf::StartupCall GameManager::s_UnlockFrameRateAtStartup(&GameManager::UnlockFrameRate);

GameHub* GameHub::Instance() { return GameManager::Instance(); }
GameManager* GameManager::Instance() { return s_Instance.Id().IsNone() ? nullptr : s_Instance.Get(); }

void GameManager::OnCreate() {
    GameManager* existing = Instance();
    if (existing && existing != this) {
        pf::Engine::Current().DestroyNow(&Owner());
        return;
    }
    s_Instance = this;
    if (dontDestroyOnLoad) Owner().MarkPersistent();
}

void GameManager::OnHookStartDive() { HookStartDive.Raise(); }
void GameManager::OnHookStartReturn() {
    NoteDiveDepth();
    HookStartReturn.Raise();
}
void GameManager::OnHookReachBottom() { HookReachedBottom.Raise(); }
void GameManager::OnHookCurrentSpeedChanged() { HookCurrentSpeedChanged.Raise(); }
void GameManager::OnCatchFish(HookableFish& fish) {
    pf::Vibrate(kCatchVibrationMs);
    FishCaught.Raise(fish);
}

void GameManager::OnHookReachSurface() {
    m_CurrentGold = HookedFishGold();
    pf::LogInfo(pf::Format("[GameManager] 鱼钩到达水面，本轮金币: {0}", m_CurrentGold), this);
    // Stored before the carrier lands (and may pool) the fish.
    SaveRound();
    HookReachSurface.Raise();
}

void GameManager::OnHookReachTop() {
    HookReachedTop.Raise();
    ResultRequested.Raise();
    SetFishManagerActive(false);
    if (FishManager* spawner = FishManager::Instance()) spawner->NotifyAllFishRoundEnd();
    ShowAwardPanel();
}

void GameManager::OnHitObstacle() {
    ObstacleHit.Raise();
    ResultRequested.Raise();
    SetFishManagerActive(false);
    // Shown on the result panel, never paid out.
    m_CurrentGold = HookedFishGold();
    ShowAwardPanel();
}

int32_t GameManager::HookedFishGold() const {
    const HookFish* carrier = hookFish.Get();
    if (!carrier) return 0;
    int64_t gold = 0;
    for (const pf::Handle<HookableFish>& entry : carrier->HookedFishes())
        if (const HookableFish* fish = entry.Get()) gold += fish->FishPrice();
    return static_cast<int32_t>(std::clamp<int64_t>(gold, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void GameManager::SetFishManagerActive(bool active) {
    // By object search: the spawner of the scene that is loaded, whatever the static instance says.
    if (FishManager* spawner = pf::Engine::Current().FindObjectOfType<FishManager>()) spawner->SetGameplayActive(active);
}

void GameManager::PauseGame() {
    if (isPaused) return;
    isPaused = true;
    pf::Engine::Current().Clock().timeScale = 0.0f;
    // A spawner that was spawning gets its countdown back on resuming, so the round goes on as it
    // was; one stopped at the round's end stays stopped.
    const FishManager* spawner = pf::Engine::Current().FindObjectOfType<FishManager>();
    m_SpawnCountdownAtPause.reset();
    if (spawner && spawner->IsGameplayActive()) m_SpawnCountdownAtPause = spawner->SpawnCountdown();
    SetFishManagerActive(false);
}

void GameManager::ResumeGame() {
    if (!isPaused) return;
    isPaused = false;
    pausedByLeaving = false;  // resumed by hand: coming back must not resume again
    pf::Engine::Current().Clock().timeScale = 1.0f;
    SetFishManagerActive(true);
    FishManager* spawner = pf::Engine::Current().FindObjectOfType<FishManager>();
    if (spawner && m_SpawnCountdownAtPause) spawner->SetSpawnCountdown(*m_SpawnCountdownAtPause);
    m_SpawnCountdownAtPause.reset();
}

void GameManager::OnAppAway(bool away, bool resumeOnReturn) {
    if (away && !isPaused) {
        PauseGame();
        pausedByLeaving = true;
    } else if (!away && pausedByLeaving) {
        pausedByLeaving = false;
        if (resumeOnReturn) ResumeGame();
    }
}

void GameManager::LeaveRound() {
    // Back to the main menu from a pause: the clock runs again first. The round's gold is paid only
    // when the hook reaches the surface, so fish still on the hook are let go unpaid, and a round
    // already paid is not paid again.
    ResumeGame();
    ReturnToMainMenuScene();
}

void GameManager::LoadPlayerGold() { m_PlayerGold = StoredGold(pf::SettingsStore::Current()); }

void GameManager::SaveRound() {
    pf::SettingsStore::Values changes;
    AddPlayerGold(m_CurrentGold, changes);
    NoteLandedCatch(changes);
    if (pf::SettingsStore* store = pf::SettingsStore::Current(); store && !changes.empty()) store->SaveInts(changes);
    RefreshPlayerGoldPanel();
}

void GameManager::AddPlayerGold(int32_t delta, pf::SettingsStore::Values& changes) {
    if (delta <= 0) return;
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    const int64_t total = static_cast<int64_t>(m_PlayerGold) + delta;
    if (total > kMost) {
        pf::LogWarning(pf::Format("[GameManager] 玩家金币已达上限 {0}，超出的 {1} 未计入", kMost, total - kMost), this);
        m_PlayerGold = static_cast<int32_t>(kMost);
    } else {
        m_PlayerGold = static_cast<int32_t>(total);
    }
    changes[PlayerGoldKey] = m_PlayerGold;
}

void GameManager::UnlockFrameRate() {
    if (!pf::Engine::HasCurrent()) return;
    pf::DisplaySettings& display = pf::Engine::Current().Display();
    display.vSyncCount = 0;
    display.neverSleep = true;
    display.targetFrameRate = TargetFrameRateFor(display.refreshRateNumerator, display.refreshRateDenominator);
}

}  // namespace deepline
