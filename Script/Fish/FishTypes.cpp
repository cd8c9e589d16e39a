// The serialized fields of the fish and fish module behaviours, as scene and template files name them.
#include "Script/Fish/FishTypes.h"

#include "Script/Env/LoopSea.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Fish/FloatDistanceTracker.h"
#include "Script/Fish/Modules/BatteryPowerModule.h"
#include "Script/Fish/Modules/BigFishModule.h"
#include "Script/Fish/Modules/BulbLightModule.h"
#include "Script/Fish/Modules/ElectricEelModule.h"
#include "Script/Fish/Modules/FishDeepDiveModule.h"
#include "Script/Fish/Modules/FishDefaultDestroyModule.h"
#include "Script/Fish/Modules/FishExplosionModule.h"
#include "Script/Fish/Modules/FishFloatBonusModule.h"
#include "Script/Fish/Modules/FishHookLimitModule.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "Script/Fish/Modules/FishHookScaleModule.h"
#include "Script/Fish/Modules/FishHookSpeedModule.h"
#include "Script/Fish/Modules/FishHorizontalSpeedModule.h"
#include "Script/Fish/Modules/FishSpawnSlowModule.h"
#include "Script/Fish/Modules/FishSpriteModule.h"
#include "Script/Fish/Modules/LanternFishModule.h"
#include "Script/Fish/Modules/SimpleSwimModule.h"
#include "platform/core/serialize.h"

namespace deepline {

// Each DescribeFields pairs a text key with a pointer to member, which names a place in the class
// rather than in one object, so the description is made per type and needs no instance. Being a
// static member, the function may also name private fields. The key is a plain string apart from
// the C++ name: a member can be renamed freely, while a changed key no longer matches the scene
// and template files already written with it.
void Fish::DescribeFields(pf::FieldList<Fish>& f) {
    f.Field("rarity", &Fish::rarity).Field("fishPrice", &Fish::fishPrice);
}

// A plain struct rather than a behaviour: FishManager holds these by value in depthWindows, so it
// has a field list here but no entry in RegisterFishTypes.
void FishDepthWindow::DescribeFields(pf::FieldList<FishDepthWindow>& f) {
    // Holds() takes both ends in, so a window of 100 to 200 admits a hook at exactly 100 or 200
    // and refuses 99.9. A minDepth above maxDepth holds no depth at all. The member defaults, 0
    // and the largest float, hold every depth from 0 down.
    f.Field("fish", &FishDepthWindow::fish).Field("minDepth", &FishDepthWindow::minDepth).Field("maxDepth", &FishDepthWindow::maxDepth);
}

// Entries of FishManager's depthCaps, which are listed shallowest first. With caps of 50 from
// depth 0 and 20 from depth 200, a hook at 150 gets 50 and one at 250 gets 20, before the extra
// allowance is added.
void FishDepthCap::DescribeFields(pf::FieldList<FishDepthCap>& f) {
    f.Field("fromDepth", &FishDepthCap::fromDepth).Field("maxActiveFish", &FishDepthCap::maxActiveFish);
}

// Only the spawner's settings are described. The pool, the active lists, the spawn countdown and
// the collected multipliers are running state and stay out, so a scene file cannot set them; a new
// setting has to be added here to be read from one.
void FishManager::DescribeFields(pf::FieldList<FishManager>& f) {
    // The order of fishTemplates matters: the pool gets one entry per template by first
    // appearance, so reordering the list changes every walk over the pool, and a repeated template
    // adds no second entry. The two numbers after some fields are their range. Five weights of at
    // most 1000000 sum to 5000000, well inside int32_t; the defaults sum to 203, of which common
    // has 100. A spawnInterval of 0.1 reads as 10 fish per second. With a window of 100 to 200 and
    // a depthWindowMargin of 50, a free fish is recycled above 50 or below 250.
    f.Field("fishTemplates", &FishManager::fishTemplates)
        .Field("defaultPoolSize", &FishManager::defaultPoolSize, 0, 1000)
        .Field("spawnInterval", &FishManager::spawnInterval)
        .Field("weightCommon", &FishManager::weightCommon, 0, 1000000)
        .Field("weightUncommon", &FishManager::weightUncommon, 0, 1000000)
        .Field("weightRare", &FishManager::weightRare, 0, 1000000)
        .Field("weightEpic", &FishManager::weightEpic, 0, 1000000)
        .Field("weightLegendary", &FishManager::weightLegendary, 0, 1000000)
        .Field("maxActiveFishCount", &FishManager::maxActiveFishCount, 0, 5000)
        .Field("spawnBounds", &FishManager::spawnBounds)
        .Field("recycleLeftBound", &FishManager::recycleLeftBound)
        .Field("poolRoot", &FishManager::poolRoot)
        .Field("minSpawnDistanceFromHook", &FishManager::minSpawnDistanceFromHook)
        .Field("loopSea", &FishManager::loopSea)
        .Field("hookController", &FishManager::hookController)
        .Field("depthWindows", &FishManager::depthWindows)
        .Field("depthWindowMargin", &FishManager::depthWindowMargin)
        .Field("depthCaps", &FishManager::depthCaps);
}

void FloatDistanceTracker::DescribeFields(pf::FieldList<FloatDistanceTracker>& f) {
    // The m_ prefix is part of the key, so files have to spell it too.
    f.Field("m_DistancePerBonus", &FloatDistanceTracker::m_DistancePerBonus);
}

void BatteryPowerModule::DescribeFields(pf::FieldList<BatteryPowerModule>& f) {
    f.Field("maxPowerBonus", &BatteryPowerModule::maxPowerBonus).Field("powerBonus", &BatteryPowerModule::powerBonus);
}

void BigFishModule::DescribeFields(pf::FieldList<BigFishModule>& f) {
    f.Field("minScaleOffset", &BigFishModule::minScaleOffset)
        .Field("maxScaleOffset", &BigFishModule::maxScaleOffset)
        .Field("sizeDistributionCurve", &BigFishModule::sizeDistributionCurve)
        .Field("priceSensitivity", &BigFishModule::priceSensitivity)
        .Field("scaleAnimDuration", &BigFishModule::scaleAnimDuration);
}

void BulbLightModule::DescribeFields(pf::FieldList<BulbLightModule>& f) {
    f.Field("rangeBonus", &BulbLightModule::rangeBonus);
}

void ElectricEelModule::DescribeFields(pf::FieldList<ElectricEelModule>& f) {
    f.Field("powerAmount", &ElectricEelModule::powerAmount);
}

// No fields to set from a file, yet the type is still registered below so that files can name it.
// The parameter is left unnamed because nothing uses it.
void FishDeepDiveModule::DescribeFields(pf::FieldList<FishDeepDiveModule>&) {}

void FishDefaultDestroyModule::DescribeFields(pf::FieldList<FishDefaultDestroyModule>&) {}

void FishExplosionModule::DescribeFields(pf::FieldList<FishExplosionModule>& f) {
    f.Field("explosionTemplate", &FishExplosionModule::explosionTemplate)
        .Field("upwardForce", &FishExplosionModule::upwardForce)
        .Field("upwardForceStep", &FishExplosionModule::upwardForceStep)
        .Field("maxUpwardForceBonus", &FishExplosionModule::maxUpwardForceBonus)
        .Field("horizontalSpread", &FishExplosionModule::horizontalSpread)
        .Field("destroyDelay", &FishExplosionModule::destroyDelay);
}

void FishFloatBonusModule::DescribeFields(pf::FieldList<FishFloatBonusModule>& /*f*/) {}

void FishHookLimitModule::DescribeFields(pf::FieldList<FishHookLimitModule>& f) {
    // The range reaches below zero, so the bonus may also be negative, down to -100.
    f.Field("hookFishLimitBonus", &FishHookLimitModule::hookFishLimitBonus, -100, 100);
}

void FishHookModule::DescribeFields(pf::FieldList<FishHookModule>& f) {
    f.Field("mouthTransform", &FishHookModule::mouthTransform)
        .Field("fishVerticalSpacing", &FishHookModule::fishVerticalSpacing)
        .Field("m_TriggerReturnOnHooked", &FishHookModule::m_TriggerReturnOnHooked);
}

void FishHookScaleModule::DescribeFields(pf::FieldList<FishHookScaleModule>& f) {
    f.Field("hookScaleBonus", &FishHookScaleModule::hookScaleBonus);
}

void FishHookSpeedModule::DescribeFields(pf::FieldList<FishHookSpeedModule>& f) {
    f.Field("hookSpeedBonus", &FishHookSpeedModule::hookSpeedBonus);
}

void FishHorizontalSpeedModule::DescribeFields(pf::FieldList<FishHorizontalSpeedModule>& f) {
    f.Field("horizontalSpeedBonus", &FishHorizontalSpeedModule::horizontalSpeedBonus);
}

void FishSpawnSlowModule::DescribeFields(pf::FieldList<FishSpawnSlowModule>& f) {
    f.Field("spawnSpeedMultiplier", &FishSpawnSlowModule::spawnSpeedMultiplier);
}

void FishSpriteModule::DescribeFields(pf::FieldList<FishSpriteModule>& f) {
    // These two keys keep the members' capitals and underscore, unlike the lower camel case of the
    // rest; the spelling has to match the files.
    f.Field("Fish_Head", &FishSpriteModule::Fish_Head)
        .Field("Fish_Tail", &FishSpriteModule::Fish_Tail)
        .Field("randomizeColor", &FishSpriteModule::randomizeColor)
        .Field("minHue", &FishSpriteModule::minHue)
        .Field("maxHue", &FishSpriteModule::maxHue)
        .Field("minSaturation", &FishSpriteModule::minSaturation)
        .Field("maxSaturation", &FishSpriteModule::maxSaturation)
        .Field("minValue", &FishSpriteModule::minValue)
        .Field("maxValue", &FishSpriteModule::maxValue);
}

void LanternFishModule::DescribeFields(pf::FieldList<LanternFishModule>& f) {
    f.Field("rangeMultiplier", &LanternFishModule::rangeMultiplier);
}

void SimpleSwimModule::DescribeFields(pf::FieldList<SimpleSwimModule>& f) {
    f.Field("minForwardSpeed", &SimpleSwimModule::minForwardSpeed)
        .Field("maxForwardSpeed", &SimpleSwimModule::maxForwardSpeed)
        .Field("minSwimFreq", &SimpleSwimModule::minSwimFreq)
        .Field("maxSwimFreq", &SimpleSwimModule::maxSwimFreq)
        .Field("swimAmplitude", &SimpleSwimModule::swimAmplitude)
        .Field("localAxis", &SimpleSwimModule::localAxis)
        .Field("moveRight", &SimpleSwimModule::moveRight);
}

// Ties each behaviour type to the name that files use for it. The name is a string of its own, so
// renaming a class leaves existing files valid as long as the string stays. A new fish module
// needs a line here as well as its DescribeFields above. FishDepthWindow and FishDepthCap are
// absent because they exist only as values inside FishManager's lists.
void RegisterFishTypes() {
    pf::RegisterBehaviour<Fish>("Fish");
    pf::RegisterBehaviour<FishManager>("FishManager");
    pf::RegisterBehaviour<FloatDistanceTracker>("FloatDistanceTracker");
    pf::RegisterBehaviour<BatteryPowerModule>("BatteryPowerModule");
    pf::RegisterBehaviour<BigFishModule>("BigFishModule");
    pf::RegisterBehaviour<BulbLightModule>("BulbLightModule");
    pf::RegisterBehaviour<ElectricEelModule>("ElectricEelModule");
    pf::RegisterBehaviour<FishDeepDiveModule>("FishDeepDiveModule");
    pf::RegisterBehaviour<FishDefaultDestroyModule>("FishDefaultDestroyModule");
    pf::RegisterBehaviour<FishExplosionModule>("FishExplosionModule");
    pf::RegisterBehaviour<FishFloatBonusModule>("FishFloatBonusModule");
    pf::RegisterBehaviour<FishHookLimitModule>("FishHookLimitModule");
    pf::RegisterBehaviour<FishHookModule>("FishHookModule");
    pf::RegisterBehaviour<FishHookScaleModule>("FishHookScaleModule");
    pf::RegisterBehaviour<FishHookSpeedModule>("FishHookSpeedModule");
    pf::RegisterBehaviour<FishHorizontalSpeedModule>("FishHorizontalSpeedModule");
    pf::RegisterBehaviour<FishSpawnSlowModule>("FishSpawnSlowModule");
    pf::RegisterBehaviour<FishSpriteModule>("FishSpriteModule");
    pf::RegisterBehaviour<LanternFishModule>("LanternFishModule");
    pf::RegisterBehaviour<SimpleSwimModule>("SimpleSwimModule");
}

}  // namespace deepline
