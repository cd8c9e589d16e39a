#pragma once
// How a light module reaches the hook data: through the carrier that hooked its fish, then the
// carrier's hook controller. None when any link is missing.
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"

namespace deepline {

inline HookData* CarrierHookData(const HookFish* hookFish) {
    const HookController* hook = hookFish ? hookFish->GetHookController() : nullptr;
    return hook ? hook->Data() : nullptr;
}

}  // namespace deepline
