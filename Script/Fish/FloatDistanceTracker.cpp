/*
 * Adds up the depths at which the hook begins its returns and turns the sum into layers of hook
 * capacity. Three hub events drive it: a dive binds the controller and applies the layers earned
 * so far, a return start notes the depth, and the surface books that depth and grants new layers.
 * The handlers do nothing until Activate has run, and a surface event counts only after a noted
 * return start. One static handle names the single live tracker.
 */
#include "Script/Fish/FloatDistanceTracker.h"

#include <cmath>

#include "Script/Hub/GameHub.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

pf::Handle<FloatDistanceTracker> FloatDistanceTracker::s_Instance;

FloatDistanceTracker* FloatDistanceTracker::Instance() { return s_Instance.Get(); }

void FloatDistanceTracker::OnCreate() {
    // A second tracker destroys its own object and returns before the handle is written, so the
    // first one and its account stay.
    FloatDistanceTracker* existing = Instance();
    if (existing && existing != this) {
        pf::Engine::Current().DestroyNow(&Owner());
        return;
    }
    s_Instance = this;
}

void FloatDistanceTracker::OnDestroy() {
    // The check keeps a dying duplicate from clearing the handle of the live tracker.
    if (Instance() == this) s_Instance.Reset();
}

float FloatDistanceTracker::ProgressToNextBonus() const {
    // The negated test also catches NaN, so the division never sees a bad divisor. At 250
    // accumulated and 100 per layer the remainder is 50 and the result 0.5.
    if (!(m_DistancePerBonus > 0.0f)) return 0.0f;
    return std::fmod(m_TotalAccumulatedDistance, m_DistancePerBonus) / m_DistancePerBonus;
}

void FloatDistanceTracker::Activate() {
    if (m_IsActive) return;
    m_IsActive = true;
    pf::LogInfo(pf::Format("[FloatDistanceTracker] 激活！累计距离: {0:F1}m, 已获奖励: {1}", m_TotalAccumulatedDistance,
                           m_TotalBonusCount),
                this);
    EnsureHookControllerBound();
    TryReapplyBonuses();
}

// The game manager is subscribed before the controller is looked for, so that a tracker which
// found no controller (or whose controller went with its scene) binds at the next dive.
void FloatDistanceTracker::EnsureHookControllerBound() {
    SubscribeToGameManager();
    if (m_HookController) return;
    HookController* controller = pf::Engine::Current().FindObjectOfType<HookController>();
    if (!controller) {
        pf::LogWarning("[FloatDistanceTracker] 场景中未找到 HookController，追踪功能等待可用时再绑定。", this);
        return;
    }
    m_HookController = controller;
    pf::LogInfo("[FloatDistanceTracker] 已绑定 GameManager 事件。", this);
}

void FloatDistanceTracker::SubscribeToGameManager() {
    GameHub* gm = GameHub::Instance();
    // This runs on every bind attempt, so the stored handle keeps the same hub from being
    // subscribed again.
    if (!gm || m_SubscribedManager.Get() == gm) return;
    gm->HookStartDive.Subscribe(this, &FloatDistanceTracker::OnHookStartDive);
    gm->HookStartReturn.Subscribe(this, &FloatDistanceTracker::OnHookStartReturn);
    gm->HookReachSurface.Subscribe(this, &FloatDistanceTracker::OnHookReachSurface);
    m_SubscribedManager = gm;
}

void FloatDistanceTracker::OnHookStartDive() {
    if (!m_IsActive) return;
    EnsureHookControllerBound();
    // The last arrival at the rod took the layers off with the other limit bonuses.
    m_BonusReappliedThisRound = false;
    // This must follow the clearing of the flag, or the last dive's flag would make it return
    // early.
    TryReapplyBonuses();
}

void FloatDistanceTracker::OnHookStartReturn() {
    if (!m_IsActive) return;
    EnsureHookControllerBound();
    HookController* controller = m_HookController.Get();
    if (!controller) return;
    m_IsTrackingReturn = true;
    m_ReturnStartDepth = controller->CurrentDepth();
    pf::LogInfo(pf::Format("[FloatDistanceTracker] 返回开始，当前深度: {0:F1}m", m_ReturnStartDepth), this);
}

void FloatDistanceTracker::OnHookReachSurface() {
    // Needing the tracking flag, and clearing it next, stops a repeated surface event from booking
    // the same depth twice.
    if (!m_IsActive || !m_IsTrackingReturn || !m_HookController) return;
    m_IsTrackingReturn = false;
    m_TotalAccumulatedDistance += m_ReturnStartDepth;
    pf::LogInfo(pf::Format("[FloatDistanceTracker] 返回完成 +{0:F1}m，累计: {1:F1}m", m_ReturnStartDepth,
                           m_TotalAccumulatedDistance),
                this);
    CheckAndGrantBonuses();
    TryReapplyBonuses();
}

void FloatDistanceTracker::CheckAndGrantBonuses() {
    if (!(m_DistancePerBonus > 0.0f)) return;
    // The count is worked out from the whole total, not the last return: with 100 per layer, going
    // from 80 to 250 gives 2 layers, both gained now. A result at or below the current count
    // changes nothing, so layers are never taken away here.
    const auto layers = static_cast<int32_t>(std::floor(m_TotalAccumulatedDistance / m_DistancePerBonus));
    const int32_t gained = layers - m_TotalBonusCount;
    if (gained <= 0) return;
    m_TotalBonusCount = layers;
    pf::LogInfo(pf::Format("[FloatDistanceTracker] 获得 {0} 层容量奖励（累计 {1} 层）！", gained, m_TotalBonusCount), this);
}

void FloatDistanceTracker::TryReapplyBonuses() {
    HookController* controller = m_HookController.Get();
    // The whole count goes on as one bonus, so a second call in the same dive would stack it: 2
    // layers would become 4. The flag is set only after a real application, so a first layer
    // earned at the surface can still go on at once, while layers gained after an application wait
    // for the next dive.
    if (!controller || m_TotalBonusCount <= 0 || m_BonusReappliedThisRound) return;
    controller->AddExtraHookFishLimitBonus(m_TotalBonusCount);
    m_BonusReappliedThisRound = true;
    pf::LogInfo(pf::Format("[FloatDistanceTracker] 已为鱼钩重新应用 {0} 层容量奖励，当前上限: {1}", m_TotalBonusCount,
                           controller->CurrentHookFishLimit()),
                this);
}

}  // namespace deepline
