// The hooked-fish carrier: which fish hang on the hook, in what order, where each one sits in the
// column, and what becomes of them at the limit and at the surface.
//
//   trigger entry   only while diving or returning, only a free fish out of the pool, once:
//                   append, tell the fish, detach it from its chunk, take it off the spawner's
//                   active list, keep the limit (oldest first), restack, report the catch, log
//   every step      each live hooked fish's follow tween is re-targeted to the hook point, minus
//                   its mouth offset (turned by its base rotation), plus its column offset; a
//                   fish without an active tween gets a new one
//   surface         after the game manager's tally: each fish, oldest first, is let go and given
//                   its surface step; then, whatever happened, the carrier is emptied
//   release         every fish is let go where it is and goes back on the spawner's active list
//
// While a landing or a release walks the list, the limit handler does nothing, so nothing the
// fish's modules do to the hook's limit changes the list under the walk. A warm physics step
// only re-targets existing tweens: the tween list gains an entry only at a fish's first step on the hook.
#include "Script/Hook/HookFish.h"

#include <algorithm>

#include "Script/Hub/GameHub.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookableFish.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/io/format.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"

namespace deepline {

namespace {

constexpr float kDefaultSpacing = 1.2f;

uint64_t KeyOf(const HookableFish& fish) {
    const pf::ObjectId id = fish.Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Runs its step when the scope ends, however it ends.
template <class Step>
class AtScopeEnd {
public:
    explicit AtScopeEnd(Step step) : step_(std::move(step)) {}
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;
    ~AtScopeEnd() { step_(); }

private:
    Step step_;
};

}  // namespace

HookController* HookFish::GetHookController() const { return hookController.Get(); }

// --- lifecycle ---

void HookFish::OnEnable() {
    if (GameHub* gm = GameHub::Instance()) {
        gm->HookStartReturn.Subscribe(this, &HookFish::OnStartReturn);
        gm->HookReachSurface.Subscribe(this, &HookFish::OnReachSurface);
    }
    if (!hookController) hookController = Owner().GetBehaviourInParent<HookController>();
    HookController* controller = hookController.Get();
    hookData = controller ? controller->Data() : nullptr;
    if (HookData* data = hookData.Get()) {
        data->OnValuesChanged.Subscribe(this, &HookFish::OnHookLimitChanged);
        hookLimitHandlerSubscribed = true;
    }
    if (!fishManager) fishManager = HookableFishPool::Find();
}

void HookFish::OnDisable() {
    if (HookData* data = hookData.Get(); data && hookLimitHandlerSubscribed)
        data->OnValuesChanged.Unsubscribe(this, &HookFish::OnHookLimitChanged);
    // A hook data that is gone took its subscription with it.
    hookLimitHandlerSubscribed = false;
    if (GameHub* gm = GameHub::Instance()) {
        gm->HookStartReturn.Unsubscribe(this, &HookFish::OnStartReturn);
        gm->HookReachSurface.Unsubscribe(this, &HookFish::OnReachSurface);
    }
}

// --- hooking ---

void HookFish::OnTriggerEntry(pf::Collider& other) {
    const HookController* controller = hookController.Get();
    if (!controller) return;
    const HookController::HookState state = controller->CurrentState();
    if (state != HookController::HookState::Diving && state != HookController::HookState::Returning) return;

    HookableFish* fish = other.Owner().GetBehaviourInParent<HookableFish>(true);
    if (!fish || fish->IsInPool()) return;

    if (!fishManager) fishManager = HookableFishPool::Find();
    const pf::Handle<HookableFish> handle(fish);
    for (const pf::Handle<HookableFish>& hooked : hookedFishes)
        if (hooked == handle) return;

    hookedFishes.push_back(handle);
    OnFishHooked(*fish);
    if (!EnforceHookLimit()) OnHookedCountChanged.Raise();
    RefreshFishOffsets();
    // The fish's modules may have done anything by now; report it only while it still exists.
    if (GameHub* gm = GameHub::Instance())
        if (HookableFish* caught = handle.Get()) gm->OnCatchFish(*caught);
    const HookableFish* named = handle.Get();
    pf::LogInfoFormat(this, "[HookFish] 钩住鱼 '{0}'，当前共 {1} 条", named ? named->FishName() : other.Owner().Name(),
                      HookedCount());
}

void HookFish::OnFishHooked(HookableFish& fish) {
    const pf::Handle<HookableFish> handle(&fish);
    // The modules see the fish still under its chunk and still on the spawner's active list.
    fish.NotifyHooked(this);
    HookableFish* live = handle.Get();
    if (!live) return;
    live->GetTransform().SetParent(nullptr, true);
    if (HookableFishPool* spawner = fishManager.Get()) spawner->TakeHookedFish(*live);
}

bool HookFish::EnforceHookLimit() {
    const HookController* controller = hookController.Get();
    if (!controller || !controller->Data() || isResolvingHookCleanup) return false;
    const size_t limit = static_cast<size_t>(controller->CurrentHookFishLimit());
    if (hookedFishes.size() <= limit) return false;

    while (hookedFishes.size() > limit) {
        const pf::Handle<HookableFish> oldest = hookedFishes.front();
        hookedFishes.erase(hookedFishes.begin());
        HookableFish* fish = oldest.Get();
        if (!fish) continue;
        KillFollowTween(*fish);
        fish->NotifyReleased(this);
        if (!(fish = oldest.Get())) continue;
        if (HookableFishPool* spawner = fishManager.Get()) spawner->PoolDroppedFish(*fish);
        else pf::Engine::Current().Destroy(&fish->Owner());
    }
    RefreshFishOffsets();
    OnHookedCountChanged.Raise();
    return true;
}

void HookFish::OnHookLimitChanged() { EnforceHookLimit(); }

// --- the column and the follow ---

void HookFish::RefreshFishOffsets() {
    if (hookedFishes.empty()) return;
    float spacing = kDefaultSpacing;
    if (const HookableFish* oldest = hookedFishes.front().Get()) spacing = oldest->ColumnSpacing(kDefaultSpacing);
    const size_t n = hookedFishes.size();
    for (size_t i = 0; i < n; ++i) {
        HookableFish* fish = hookedFishes[i].Get();
        if (!fish) continue;
        const float offset = spacing * static_cast<float>(n - 1 - i);
        fish->SetColumnOffset(isReturning ? -offset : offset);
    }
}

void HookFish::OnPhysicsStep() {
    const HookController* controller = hookController.Get();
    if (!controller || hookedFishes.empty()) return;
    const pf::Transform* hookPoint = controller->HookPoint();
    if (!hookPoint) return;
    const pf::Vec3 hookPosition = hookPoint->Position();

    for (size_t i = 0; i < hookedFishes.size(); ++i) {
        HookableFish* fish = hookedFishes[i].Get();
        if (!fish || fish->IsInPool()) continue;
        const pf::Vec3 target = fish->HangPosition(hookPosition);
        pf::TweenHandle& tween = FollowTweenOf(*fish);
        if (tween.IsActive()) {
            tween.ChangeEndValue(target, true);
        } else {
            tween = pf::Tweens()
                        .MoveTo(fish->GetTransform(), target, followSmoothTime)
                        .SetEase(pf::Ease::OutQuad)
                        .SetSnapping(false)
                        .SetAutoKill(false);
        }
    }
}

pf::TweenHandle& HookFish::FollowTweenOf(const HookableFish& fish) {
    const uint64_t key = KeyOf(fish);
    for (auto& [id, tween] : m_FollowTweens)
        if (id == key) return tween;
    return m_FollowTweens.emplace_back(key, pf::TweenHandle{}).second;
}

void HookFish::KillFollowTween(HookableFish& fish) {
    const uint64_t key = KeyOf(fish);
    const auto it =
        std::find_if(m_FollowTweens.begin(), m_FollowTweens.end(), [key](const auto& e) { return e.first == key; });
    if (it == m_FollowTweens.end()) return;
    it->second.Kill();
    m_FollowTweens.erase(it);
}

void HookFish::KillAllFollowTweens() {
    for (auto& [key, tween] : m_FollowTweens) tween.Kill();
    m_FollowTweens.clear();
}

// --- the return and the surface ---

void HookFish::OnStartReturn() {
    isReturning = true;
    RefreshFishOffsets();
}

void HookFish::OnReachSurface() {
    isResolvingHookCleanup = true;
    const AtScopeEnd cleanUp([this] {
        KillAllFollowTweens();
        hookedFishes.clear();
        isReturning = false;
        isResolvingHookCleanup = false;
        OnHookedCountChanged.Raise();
    });
    for (size_t i = 0; i < hookedFishes.size(); ++i) {
        const pf::Handle<HookableFish> handle = hookedFishes[i];
        HookableFish* fish = handle.Get();
        if (!fish) continue;
        const std::string name = fish->FishName();
        // The price the game manager has just paid: a surfacing step that pools the fish puts
        // a big fish's raised price back to its base, and the line must show what was paid.
        const int32_t price = fish->FishPrice();
        fish->NotifyReleased(this);
        if ((fish = handle.Get())) fish->Land(this);
        pf::LogInfoFormat(this, "[HookFish] 成功捕获鱼 '{0}' 价格={1}", name, price);
    }
}

void HookFish::ReleaseFish() {
    isResolvingHookCleanup = true;
    const AtScopeEnd clearFlag([this] { isResolvingHookCleanup = false; });
    for (size_t i = 0; i < hookedFishes.size(); ++i) {
        HookableFish* fish = hookedFishes[i].Get();
        if (!fish) continue;
        const pf::Handle<HookableFish> handle(fish);
        KillFollowTween(*fish);
        fish->NotifyReleased(this);
        // Back on the active list, so the spawner recycles it like any free fish.
        if (HookableFishPool* spawner = fishManager.Get(); spawner && (fish = handle.Get())) spawner->FreeReleasedFish(*fish);
    }
    hookedFishes.clear();
    isReturning = false;
    OnHookedCountChanged.Raise();
}

}  // namespace deepline
