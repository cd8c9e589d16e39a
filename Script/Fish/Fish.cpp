/*
 * Keeps a fish's list of modules and passes each event of its life on to them. Creation collects
 * the modules, initialises them and switches the object off; from then on the pool calls, the hook
 * notices and the tick each walk the list through handles, skipping modules that are gone. A
 * second, shrinking list serves the tick alone. The on-hook queries go to the first FishHookModule
 * and fall back to a neutral answer without one.
 */
#include "Script/Fish/Fish.h"

#include "Script/Fish/FishManager.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "platform/core/engine.h"

namespace deepline {

const std::string& Fish::FishName() const { return Owner().Name(); }

void Fish::RefreshModules() {
    modules.clear();
    Owner().Walk(true, [this](const pf::SceneObject& object) {
        for (const auto& behaviour : object.Behaviours())
            if (auto* module = pf::SceneObject::Live<FishModule>(behaviour.get())) modules.emplace_back(module);
        return true;
    });
    // Starts as a full copy; OnTick then thins out this list and leaves modules whole, so a module
    // dropped from ticking still gets the other events.
    tickingModules.assign(modules.begin(), modules.end());
}

void Fish::InitializeModules() {
    if (isInitialized) return;
    // Set before the loop, so a module that calls back into here from OnInit does not start a
    // second round.
    isInitialized = true;
    for (size_t i = 0; i < modules.size(); ++i) {
        if (FishModule* module = modules[i].Get()) {
            module->Bind(this);
            module->OnInit();
        }
    }
}

// The modules must be listed before they can be initialised, and the object is switched off last,
// so OnInit runs while it is still active.
void Fish::OnCreate() {
    RefreshModules();
    InitializeModules();
    Owner().SetActive(false);
}

void Fish::OnTick() {
    if (isInPool) return;
    const float deltaTime = pf::Engine::Current().Clock().deltaTime;
    // The index moves on only when nothing was erased, since an erase brings the next module into
    // the same slot.
    for (size_t i = 0; i < tickingModules.size();) {
        if (FishModule* module = tickingModules[i].Get(); module && module->Enabled()) module->Tick(deltaTime);
        const FishModule* after = tickingModules[i].Get();  // a tick may destroy its own module
        if (!after || after->TickUnused())
            tickingModules.erase(tickingModules.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void Fish::OnDestroy() {
    // The manager holds a raw pointer to this fish's transform while it is active, and it must be
    // cleared before the transform goes.
    if (FishManager* spawner = FishManager::Instance()) spawner->ForgetFish(*this);
    for (size_t i = 0; i < modules.size(); ++i)
        if (FishModule* module = modules[i].Get()) module->OnFinalize();
}

void Fish::OnGetFromPool() {
    // Cleared before activation and the module hooks, so whatever they call already sees the fish
    // as out of the pool.
    isInPool = false;
    Owner().SetActive(true);
    for (size_t i = 0; i < modules.size(); ++i) {
        FishModule* module = modules[i].Get();
        if (!module) continue;
        module->OnPoolGet();
        if (auto* resetable = dynamic_cast<IFishPoolResetable*>(module)) resetable->OnPoolExit();
    }
}

void Fish::OnReturnToPool(pf::Transform* poolParent) {
    for (size_t i = 0; i < modules.size(); ++i) {
        FishModule* module = modules[i].Get();
        if (!module) continue;
        if (auto* resetable = dynamic_cast<IFishPoolResetable*>(module)) resetable->OnPoolEnter();
        // The enter hook may have destroyed the module's object.
        if ((module = modules[i].Get())) module->OnPoolReturn();
    }
    // Changed only after the modules have run, so during their hooks IsInPool still answers false.
    isFreeSwimming = false;
    isInPool = true;
    GetTransform().SetParent(poolParent, false);
    Owner().SetActive(false);
}

void Fish::NotifyHooked(HookFish* hookFish) {
    for (size_t i = 0; i < modules.size(); ++i)
        if (FishModule* module = modules[i].Get()) module->OnHooked(hookFish);
}

void Fish::NotifyReleased(HookFish* hookFish) {
    for (size_t i = 0; i < modules.size(); ++i)
        if (FishModule* module = modules[i].Get()) module->OnReleased(hookFish);
}

void Fish::NotifyRoundEnd() {
    for (size_t i = 0; i < modules.size(); ++i)
        if (FishModule* module = modules[i].Get()) module->OnRoundEnd();
}

// --- on the hook ---

float Fish::ColumnSpacing(float fallback) const {
    const auto* hold = GetModule<FishHookModule>();
    return hold ? hold->FishVerticalSpacing() : fallback;
}

void Fish::SetColumnOffset(float offset) {
    if (auto* hold = GetModule<FishHookModule>()) hold->SetVerticalOffset(offset);
}

pf::Vec3 Fish::HangPosition(pf::Vec3 hookPoint) const {
    const auto* hold = GetModule<FishHookModule>();
    if (!hold) return hookPoint;
    // Shifts the fish so that its mouth, not its origin, meets the hook: with no rotation and the
    // mouth at (1, 0), a hook at (5, -20) puts the fish at (4, -20) before the column offset is
    // added.
    if (const pf::Transform* mouth = hold->MouthTransform())
        hookPoint -= pf::RotateVector(hold->BaseRotation(), mouth->LocalPosition());
    hookPoint.y += hold->VerticalOffset();
    return hookPoint;
}

void Fish::Land(HookFish* hookFish) {
    if (auto* hold = GetModule<FishHookModule>()) hold->OnSurface(hookFish);
}

}  // namespace deepline
