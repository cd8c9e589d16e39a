#include "Script/Fish/Modules/FishHookScaleModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/HookBonusShare.h"
#include "platform/core/serialize.h"

namespace deepline {

void FishHookScaleModule::DescribeFields(pf::FieldList<FishHookScaleModule>& f) {
    f.Field("hookScaleBonus", &FishHookScaleModule::hookScaleBonus);
}
void FishHookScaleModule::OnHooked(HookFish* hookFish) {
    if (HookController* controller = HookControllerOf(hookFish)) controller->AddExtraScaleBonus(hookScaleBonus);
}

}  // namespace deepline
