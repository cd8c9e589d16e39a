// The one list of the game's behaviour types. A type missing here cannot be read from a file:
// the reader names it and the list of known types, and the tests that load every scene and
// template fail. Kept as plain calls, so neither the linker nor a missing include can drop one.
#include "Script/GameTypes.h"

#include "Script/Audio/GameSounds.h"
#include "Script/Audio/SoundToggle.h"
#include "Script/Cam/CamFollow.h"
#include "Script/Cam/CamZoomToHook.h"
#include "Script/Cam/CameraShake.h"
#include "Script/Env/DarkSea.h"
#include "Script/Env/LoopSea.h"
#include "Script/Env/SeaZones.h"
#include "Script/Feedback/CatchFeedback.h"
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
#include "Script/GamePlay/GameManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/Hook/Renderer_FishWire.h"
#include "Script/Lighting/Battery.h"
#include "Script/Lighting/CollectibleSlot.h"
#include "Script/Lighting/DarknessManager.h"
#include "Script/Lighting/ElectricEel.h"
#include "Script/Lighting/LightBulb.h"
#include "Script/Lighting/SpotlightPanel.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "Script/Progress/CatchLogPanel.h"
#include "Script/Progress/ShopPanel.h"
#include "Script/UI/BasePanel.h"
#include "Script/UI/GoldCountUp.h"
#include "Script/GamePlay/PauseControl.h"
#include "Script/UI/GoldTotalLabel.h"
#include "Script/UI/HoldPrompt.h"
#include "Script/UI/LanguageSwitch.h"
#include "Script/UI/MenuFishSwim.h"
#include "Script/UI/SaveNotice.h"
#include "Script/UI/UIManager.h"
#include "platform/core/serialize.h"
#include "platform/io/platform_types.h"

namespace deepline {

void RegisterGameTypes() {
    static const bool registered = [] {
        pf::RegisterPlatformTypes();
        pf::RegisterBehaviour<CamFollow>("CamFollow");
        pf::RegisterBehaviour<CamZoomToHook>("CamZoomToHook");
        pf::RegisterBehaviour<DarkSea>("DarkSea");
        pf::RegisterBehaviour<LoopSea>("LoopSea");
        pf::RegisterBehaviour<SeaZones>("SeaZones");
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
        pf::RegisterBehaviour<GameManager>("GameManager");
        pf::RegisterBehaviour<HookController>("HookController");
        pf::RegisterBehaviour<HookData>("HookData");
        pf::RegisterBehaviour<HookFish>("HookFish");
        pf::RegisterBehaviour<Renderer_FishWire>("Renderer_FishWire");
        pf::RegisterBehaviour<Battery>("Battery");
        pf::RegisterBehaviour<CollectibleSlot>("CollectibleSlot");
        pf::RegisterBehaviour<DarknessManager>("DarknessManager");
        pf::RegisterBehaviour<ElectricEel>("ElectricEel");
        pf::RegisterBehaviour<LightBulb>("LightBulb");
        pf::RegisterBehaviour<SpotlightPanel>("SpotlightPanel");
        pf::RegisterBehaviour<SpotlightSystem>("SpotlightSystem");
        pf::RegisterBehaviour<BasePanel>("BasePanel");
        pf::RegisterBehaviour<UIManager>("UIManager");
        pf::RegisterBehaviour<CatchLogPanel>("CatchLogPanel");
        pf::RegisterBehaviour<ShopPanel>("ShopPanel");
        pf::RegisterBehaviour<CameraShake>("CameraShake");
        pf::RegisterBehaviour<CatchFeedback>("CatchFeedback");
        pf::RegisterBehaviour<PauseControl>("PauseControl");
        pf::RegisterBehaviour<SaveNotice>("SaveNotice");
        pf::RegisterBehaviour<GoldCountUp>("GoldCountUp");
        pf::RegisterBehaviour<SoundToggle>("SoundToggle");
        pf::RegisterBehaviour<LanguageSwitch>("LanguageSwitch");
        pf::RegisterBehaviour<GoldTotalLabel>("GoldTotalLabel");
        pf::RegisterBehaviour<MenuFishSwim>("MenuFishSwim");
        pf::RegisterBehaviour<HoldPrompt>("HoldPrompt");
        pf::RegisterBehaviour<GameSounds>("GameSounds");
        return true;
    }();
    (void)registered;
}

}  // namespace deepline
