#include "Script/Fish/Modules/FishHorizontalSpeedModule.h"

#include "Script/Fish/Fish.h"

namespace deepline {

void FishHorizontalSpeedModule::OnHooked(HookFish* hookFish) {
    m_Bonus.Apply(hookFish, &HookController::AddExtraHorizontalSpeedBonus, horizontalSpeedBonus);
}

// The bonus outlives the fish's time on the hook: it is taken back at the round's end.
void FishHorizontalSpeedModule::OnReleased(HookFish* /*hookFish*/) {}

void FishHorizontalSpeedModule::OnRoundEnd() { m_Bonus.Remove(&HookController::RemoveExtraHorizontalSpeedBonus); }

void FishHorizontalSpeedModule::OnPoolGet() { m_Bonus.Forget(); }

}  // namespace deepline
