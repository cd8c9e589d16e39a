#include "Script/Fish/Modules/FishHookLimitModule.h"

#include "Script/Fish/Fish.h"

namespace deepline {

void FishHookLimitModule::OnHooked(HookFish* hookFish) {
    bonus.Apply(hookFish, &HookController::AddExtraHookFishLimitBonus, hookFishLimitBonus);
}

// The bonus outlives the fish's time on the hook: it is taken back at the round's end.
void FishHookLimitModule::OnReleased(HookFish* /*hookFish*/) {}

void FishHookLimitModule::OnRoundEnd() { bonus.Remove(&HookController::RemoveExtraHookFishLimitBonus); }

void FishHookLimitModule::OnPoolGet() { bonus.Forget(); }

}  // namespace deepline
