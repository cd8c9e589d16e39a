/*
 * Passes this fish's factor to the carrier's controller at each hook notice, doing nothing without
 * a carrier or controller.
 */
#include "Script/Fish/Modules/FishHookScaleModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/HookBonusShare.h"

namespace deepline {

void FishHookScaleModule::OnHooked(HookFish* hookFish) {
    if (HookController* controller = HookControllerOf(hookFish)) controller->AddExtraScaleBonus(hookScaleBonus);
}

}  // namespace deepline
