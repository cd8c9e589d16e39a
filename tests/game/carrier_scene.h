#pragma once
// The hook scene with a hooked-fish carrier on the hook, fish made from one template built in code,
// and, when a test asks for it, a fish spawner that pools them. Fish wait far to the side, so only
// the contacts a test sends reach the carrier.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "Script/Hook/HookFish.h"
#include "fish_template.h"
#include "hook_scene.h"
#include "platform/core/engine.h"
#include "platform/core/template.h"
#include "platform/physics/collider.h"

namespace deepline::testing_support {

class CarrierScene : public HookScene {
protected:
    CarrierScene() { carrier = hookObject->AddBehaviour<HookFish>(); }

    FishManager* AddSpawner() {
        pf::SceneObject* object = engine.CreateObject("FishManager");
        object->SetActive(false);
        spawner = object->AddBehaviour<FishManager>();
        spawner->fishTemplates = {fishTemplate};
        spawner->defaultPoolSize = 0;
        object->SetActive(true);
        return spawner;
    }

    // A fish out of the pool, swimming far from the hook (on the spawner's active list when there
    // is a spawner).
    Fish* MakeFish(const std::string& name, int32_t price = 10) {
        pf::SceneObject* object = engine.Instantiate(*fishTemplate);
        object->GetTransform().SetPosition(pf::Vec3(100.0f + 5.0f * static_cast<float>(fishes.size()), 0.0f, 0.0f));
        object->SetName(name);
        Fish* fish = object->GetBehaviour<Fish>();
        fish->SetSourceTemplate(fishTemplate);
        fish->fishPrice = price;
        fish->OnGetFromPool();
        if (spawner) spawner->AddActiveFish(fish);
        fishes.push_back(fish);
        return fish;
    }
    static FishHookModule* ModuleOf(const Fish* fish) { return fish->GetModule<FishHookModule>(); }

    // The fish's collider enters the hook's trigger.
    void Touch(Fish* fish) { pf::Engine::SendTriggerEntry(*carrier, *fish->Owner().GetBehaviour<pf::BoxCollider>()); }

    void StartDive() {
        AllowThrow();
        Held();
        ASSERT_EQ(hook->CurrentState(), HookController::HookState::Diving);
    }

    std::vector<float> Offsets() const {
        std::vector<float> out;
        for (const Fish* fish : Hooked()) out.push_back(ModuleOf(fish)->VerticalOffset());
        return out;
    }
    std::vector<Fish*> Hooked() const {
        std::vector<Fish*> out;
        for (const pf::Handle<HookableFish>& fish : carrier->HookedFishes()) out.push_back(dynamic_cast<Fish*>(fish.Get()));
        return out;
    }

    pf::TemplateRef fishTemplate = MakeFishTemplate();
    HookFish* carrier = nullptr;
    FishManager* spawner = nullptr;
    std::vector<Fish*> fishes;
};

}  // namespace deepline::testing_support
