/*
 * Holds a fish's hook state and passes hook, release and surface on to subscribers as events.
 * Hooking stops the swim module and may send the hook back up, and a release lets the fish swim
 * again. Both pool callbacks reset the state to Free, which OnHooked requires.
 */
#include "Script/Fish/Modules/FishHookModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/SimpleSwimModule.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

HookFish* FishHookModule::CurrentHookFish() const { return hookFish.Get(); }

namespace {

const std::string& NameOf(const Fish* fish, const pf::SceneObject& fallback) {
    return fish ? fish->FishName() : fallback.Name();
}

}  // namespace

pf::Transform* FishHookModule::MouthTransform() const {
    pf::SceneObject* mouth = mouthTransform.Get();
    return mouth ? &mouth->GetTransform() : nullptr;
}

void FishHookModule::OnInit() {
    Fish* fish = Owner();
    if (!fish) return;
    originalRotation = fish->GetTransform().LocalRotation();
    // Modules subscribe each time the fish leaves the pool: room for all of them is made now,
    // while the fish is being made, so that its first spawn does not allocate.
    OnFishSurface.Reserve(fish->Modules().size());
}

void FishHookModule::ResetToFree() {
    hookFish.Reset();
    hookState = HookState::Free;
    verticalOffset = 0.0f;
}

void FishHookModule::OnPoolGet() { ResetToFree(); }
void FishHookModule::OnPoolReturn() { ResetToFree(); }

void FishHookModule::OnHooked(HookFish* _hook) {
    // A fish already held or surfaced ignores another hook, so its carrier is not replaced.
    if (hookState != HookState::Free) return;
    hookFish = _hook;
    hookState = HookState::Hooked;
    DisableSwimModules();
    // State, carrier and swimming are settled first, so subscribers see a fully hooked fish.
    OnFishHooked.Raise(_hook);
    EvaluateHookReturn();
    pf::LogInfoFormat(this, "[FishHookModule] '{0}' 被钩住（跟随鱼钩移动），偏移={1:F2}", NameOf(Owner(), OwnObject()),
                      verticalOffset);
}

void FishHookModule::EvaluateHookReturn() {
    if (!m_TriggerReturnOnHooked) return;
    HookFish* carrier = hookFish.Get();
    HookController* controller = carrier ? carrier->GetHookController() : nullptr;
    if (!controller) return;
    // Only a hook on its way down or at the bottom is turned round; in other states the request is
    // dropped.
    const HookController::HookState state = controller->CurrentState();
    if (state == HookController::HookState::Diving || state == HookController::HookState::Bottom)
        controller->TriggerReturn();
}

void FishHookModule::DisableSwimModules() {
    if (Fish* fish = Owner())
        if (auto* swim = fish->GetModule<SimpleSwimModule>()) swim->SetEnabled(false);
}

void FishHookModule::EnableSwimModules() {
    if (Fish* fish = Owner())
        if (auto* swim = fish->GetModule<SimpleSwimModule>()) swim->SetEnabled(true);
}

void FishHookModule::OnReleased(HookFish* _hook) {
    // After OnSurface the state is Surface, so a later release raises no event and leaves swimming
    // off.
    if (hookState != HookState::Hooked) return;
    hookState = HookState::Released;
    EnableSwimModules();
    OnFishReleased.Raise(_hook);
    pf::LogInfoFormat(this, "[FishHookModule] '{0}' 被释放", NameOf(Owner(), OwnObject()));
    // The carrier is cleared only after the event, so subscribers can still read it through
    // CurrentHookFish. Released therefore lasts just for the event and the log.
    hookFish.Reset();
    hookState = HookState::Free;
}

void FishHookModule::OnSurface(HookFish* _hook) {
    // Set before the event because a subscriber may pool the fish, which resets the state to Free;
    // setting it afterwards would overwrite that and block the next hooking.
    hookState = HookState::Surface;
    OnFishSurface.Raise(_hook);
    pf::LogInfoFormat(this, "[FishHookModule] '{0}' 拉出水面，捕获成功！", NameOf(Owner(), OwnObject()));
}

}  // namespace deepline
