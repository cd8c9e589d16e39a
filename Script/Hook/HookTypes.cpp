// The serialized fields of the hook behaviours, as scene and template files name them.
#include "Script/Hook/HookTypes.h"

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/Hook/HookableFish.h"
#include "Script/Hook/Renderer_FishWire.h"
#include "platform/core/serialize.h"

namespace deepline {

// Each string is the key a file uses for the value, separate from the member's name. A member can
// be renamed freely, but changing its string cuts off the values saved under the old one.
void HookController::DescribeFields(pf::FieldList<HookController>& f) {
    f.Field("hookData", &HookController::hookData)
        .Field("hookPoint", &HookController::hookPoint)
        .Field("rodPoint", &HookController::rodPoint)
        .Field("horizontalDeadZone", &HookController::horizontalDeadZone)
        .Field("diveFollowSmoothTime", &HookController::diveFollowSmoothTime)
        .Field("returnFollowSmoothTime", &HookController::returnFollowSmoothTime)
        .Field("bottomHoldDuration", &HookController::bottomHoldDuration)
        .Field("readyGraceSeconds", &HookController::readyGraceSeconds);
}

// hookFishLimit is the one field here given bounds, 0 to 1000, so a limit of 0 is within range.
// The spotlight's running state (current power, active, exhausted) is listed beside the tuning
// values, so a file can preset it as well.
void HookData::DescribeFields(pf::FieldList<HookData>& f) {
    f.Field("lineLength", &HookData::lineLength)
        .Field("diveSpeed", &HookData::diveSpeed)
        .Field("returnSpeed", &HookData::returnSpeed)
        .Field("holdButton", &HookData::holdButton)
        .Field("followSpeed", &HookData::followSpeed)
        .Field("horizontalReturnSpeed", &HookData::horizontalReturnSpeed)
        .Field("hookFishLimit", &HookData::hookFishLimit, 0, 1000)
        .Field("spotlightActivateDepth", &HookData::spotlightActivateDepth)
        .Field("spotlightMaxPower", &HookData::spotlightMaxPower)
        .Field("spotlightCurrentPower", &HookData::spotlightCurrentPower)
        .Field("spotlightActive", &HookData::spotlightActive)
        .Field("spotlightPowerExhausted", &HookData::spotlightPowerExhausted)
        .Field("spotlightRangeMultiplier", &HookData::spotlightRangeMultiplier)
        .Field("spotlightPermanentRangeBonus", &HookData::spotlightPermanentRangeBonus)
        .Field("spotlightPowerConsumption", &HookData::spotlightPowerConsumption)
        .Field("eelPowerAmount", &HookData::eelPowerAmount)
        .Field("eelDuration", &HookData::eelDuration)
        .Field("lanternRangeMultiplier", &HookData::lanternRangeMultiplier)
        .Field("bulbRangeBonus", &HookData::bulbRangeBonus)
        .Field("batteryMaxPowerBonus", &HookData::batteryMaxPowerBonus)
        .Field("batteryPowerBonus", &HookData::batteryPowerBonus);
}

// The hooked list, the return flag, the follow tweens and the limit subscription are left out:
// they are built up while a dive runs and mean nothing in a file.
void HookFish::DescribeFields(pf::FieldList<HookFish>& f) {
    f.Field("hookController", &HookFish::hookController)
        .Field("followSmoothTime", &HookFish::followSmoothTime)
        .Field("fishManager", &HookFish::fishManager);
}

// The lower bound of 0 fits the drawing loop: 0 points draw nothing, and 1 point sits on the rod
// end because OnLateTick then uses t = 0 instead of dividing by n − 1.
void Renderer_FishWire::DescribeFields(pf::FieldList<Renderer_FishWire>& f) {
    f.Field("rodPoint", &Renderer_FishWire::rodPoint)
        .Field("hookPoint", &Renderer_FishWire::hookPoint)
        .Field("lineRenderer", &Renderer_FishWire::lineRenderer)
        .Field("segmentCount", &Renderer_FishWire::segmentCount, 0, 256);
}

// The strings tie the types to files in the same way as the field keys. HookableFish and
// HookableFishPool are not registered because both are abstract; only classes that implement them
// can be created.
void RegisterHookTypes() {
    pf::RegisterBehaviour<HookController>("HookController");
    pf::RegisterBehaviour<HookData>("HookData");
    pf::RegisterBehaviour<HookFish>("HookFish");
    pf::RegisterBehaviour<Renderer_FishWire>("Renderer_FishWire");
}

}  // namespace deepline
