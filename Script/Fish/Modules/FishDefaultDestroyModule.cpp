/*
 * Ends a fish's life when the hook module raises its surface event. OnInit looks up the hook
 * module and the spawner once, and the pool callbacks then add and remove the subscription.
 */
#include "Script/Fish/Modules/FishDefaultDestroyModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "platform/core/engine.h"

namespace deepline {

void FishDefaultDestroyModule::OnInit() {
    hookModule = Owner() ? Owner()->GetModule<FishHookModule>() : nullptr;
    fishManager = FishManager::Find();
}

void FishDefaultDestroyModule::OnPoolGet() {
    // Paired with the removal in OnPoolReturn, so a reused fish does not gather one more
    // subscription per spawn.
    if (FishHookModule* hook = hookModule.Get()) hook->OnFishSurface.Subscribe(this, &FishDefaultDestroyModule::OnFishSurface);
}

void FishDefaultDestroyModule::OnPoolReturn() {
    if (FishHookModule* hook = hookModule.Get())
        hook->OnFishSurface.Unsubscribe(this, &FishDefaultDestroyModule::OnFishSurface);
}

void FishDefaultDestroyModule::OnFishSurface(HookFish*) {
    Fish* fish = Owner();
    if (!fish) return;
    // The spawner is held by handle and checked at each landing, since it may be gone by then.
    if (FishManager* manager = fishManager.Get())
        manager->ReturnFishToPool(fish);
    else
        pf::Engine::Current().Destroy(&fish->Owner());
}

}  // namespace deepline
