/*
 * Adds one speed entry at the hook notice and removes one at release, each through the carrier
 * that notice names.
 */
#include "Script/Fish/Modules/FishHookSpeedModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/HookBonusShare.h"

namespace deepline {

void FishHookSpeedModule::OnHooked(HookFish* hookFish) {
    if (HookController* controller = HookControllerOf(hookFish)) controller->AddExtraSpeedBonus(hookSpeedBonus);
}

// Removal passes the field's present value, so hookSpeedBonus must stay unchanged while the fish
// hangs.
void FishHookSpeedModule::OnReleased(HookFish* hookFish) {
    if (HookController* controller = HookControllerOf(hookFish)) controller->RemoveExtraSpeedBonus(hookSpeedBonus);
}

}  // namespace deepline
