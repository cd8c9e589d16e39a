/*
 * Goes from the hooking carrier to its controller and adds one flag per call, doing nothing when
 * either is absent.
 */
#include "Script/Fish/Modules/FishDeepDiveModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"

namespace deepline {

void FishDeepDiveModule::OnHooked(HookFish* hookFish) {
    if (!hookFish) return;
    if (HookController* controller = hookFish->GetHookController()) controller->AddHoldReturnFlag();
}

}  // namespace deepline
