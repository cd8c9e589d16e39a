// The serialized fields of the light behaviours, as scene and template files name them.
#include "Script/Lighting/LightingTypes.h"

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Lighting/Battery.h"
#include "Script/Lighting/CollectibleSlot.h"
#include "Script/Lighting/DarknessManager.h"
#include "Script/Lighting/ElectricEel.h"
#include "Script/Lighting/LightBulb.h"
#include "Script/Lighting/LightCollectibleBase.h"
#include "Script/Lighting/SpotlightPanel.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "platform/core/serialize.h"
#include "platform/render/light2d.h"

namespace deepline {

// Inherit brings in the base class's fields, so a battery in a file can also set its name, touch
// switch and destroy delay.
void Battery::DescribeFields(pf::FieldList<Battery>& f) {
    f.Inherit<LightCollectibleBase>()
        .Field("maxPowerBonus", &Battery::maxPowerBonus)
        .Field("powerBonus", &Battery::powerBonus);
}

// The current collectible and the sight flag are not listed. A loaded slot therefore starts empty,
// and its first frame decides whether to fill it.
void CollectibleSlot::DescribeFields(pf::FieldList<CollectibleSlot>& f) {
    f.Field("collectible", &CollectibleSlot::collectible)
        .Field("refillDistance", &CollectibleSlot::refillDistance)
        .Field("fillChance", &CollectibleSlot::fillChance);
}

// The hook controller is missing on purpose from the keys, as OnCreate searches the scene for it.
// globalLight may be left out, since OnCreate then looks on the object and its children.
void DarknessManager::DescribeFields(pf::FieldList<DarknessManager>& f) {
    f.Field("globalLight", &DarknessManager::globalLight)
        .Field("darkStartDepth", &DarknessManager::darkStartDepth)
        .Field("darkFullDepth", &DarknessManager::darkFullDepth);
}

// Leaving powerAmount out of a file keeps 0, which selects the hook's default amount.
void ElectricEel::DescribeFields(pf::FieldList<ElectricEel>& f) {
    f.Inherit<LightCollectibleBase>().Field("powerAmount", &ElectricEel::powerAmount);
}

// The value is a fraction, so 0.5 in a file means 50 % more range.
void LightBulb::DescribeFields(pf::FieldList<LightBulb>& f) {
    f.Inherit<LightCollectibleBase>().Field("rangeBonus", &LightBulb::rangeBonus);
}

// Shared by the three collectibles through Inherit; a field added here becomes available to all of
// them.
void LightCollectibleBase::DescribeFields(pf::FieldList<LightCollectibleBase>& f) {
    f.Field("collectibleName", &LightCollectibleBase::collectibleName)
        .Field("autoCollectOnTouch", &LightCollectibleBase::autoCollectOnTouch)
        .Field("destroyDelay", &LightCollectibleBase::destroyDelay);
}

// These are names of child widgets, not references: SpotlightPanel looks them up when it is
// created, so a renamed widget needs its name changed here too.
void SpotlightPanel::DescribeFields(pf::FieldList<SpotlightPanel>& f) {
    f.Inherit<BasePanel>()
        .Field("powerTextName", &SpotlightPanel::powerTextName)
        .Field("powerSliderName", &SpotlightPanel::powerSliderName)
        .Field("depthTextName", &SpotlightPanel::depthTextName)
        .Field("rangeBonusTextName", &SpotlightPanel::rangeBonusTextName)
        .Field("spotlightStatusImageName", &SpotlightPanel::spotlightStatusImageName);
}

// Only the two object references come from this component's entry; the spotlight's power and range
// values are listed with HookData.
void SpotlightSystem::DescribeFields(pf::FieldList<SpotlightSystem>& f) {
    f.Field("hookController", &SpotlightSystem::hookController).Field("spotlightLight", &SpotlightSystem::spotlightLight);
}

// LightCollectibleBase is described but not registered, because its OnCollected is pure virtual
// and it cannot be created by itself. A new collectible needs its own line here as well as its
// DescribeFields.
void RegisterLightingTypes() {
    pf::RegisterBehaviour<Battery>("Battery");
    pf::RegisterBehaviour<CollectibleSlot>("CollectibleSlot");
    pf::RegisterBehaviour<DarknessManager>("DarknessManager");
    pf::RegisterBehaviour<ElectricEel>("ElectricEel");
    pf::RegisterBehaviour<LightBulb>("LightBulb");
    pf::RegisterBehaviour<SpotlightPanel>("SpotlightPanel");
    pf::RegisterBehaviour<SpotlightSystem>("SpotlightSystem");
}

}  // namespace deepline
