/*
 * Hands the spawner this fish's factor at the first hook notice that finds one, with
 * isBonusApplied blocking repeats until the next OnPoolGet.
 */
#include "Script/Fish/Modules/FishSpawnSlowModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"

namespace deepline {

void FishSpawnSlowModule::OnHooked(HookFish* /*hookFish*/) {
    if (isBonusApplied) return;
    FishManager* spawner = FishManager::Instance();
    if (!spawner) return;
    spawner->AddSpawnSpeedMultiplier(spawnSpeedMultiplier);
    isBonusApplied = true;
}

void FishSpawnSlowModule::OnPoolGet() { isBonusApplied = false; }

}  // namespace deepline
