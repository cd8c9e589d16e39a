#pragma once
// The light scene with a carrier on its own object and fish made in code, each carrying one light
// module: a light fish hooked, let go and pooled by hand.
#include "Script/Fish/Fish.h"
#include "Script/Hook/HookFish.h"
#include "light_scene.h"

namespace deepline::testing_support {

class LightFish : public LightScene {
protected:
    LightFish() {
        pf::SceneObject* carrierObject = engine.CreateObject("Carrier");
        carrierObject->SetActive(false);
        carrier = carrierObject->AddBehaviour<HookFish>();
        carrier->hookController = hook;
        carrierObject->SetActive(true);
        spotlight->Initialize();
    }

    // A fish out of the pool carrying one module of type T.
    template <class T>
    T* SpawnFishWith() {
        pf::SceneObject* object = engine.CreateObject("LightFish");
        object->SetActive(false);
        fish = object->AddBehaviour<Fish>();
        T* module = object->AddBehaviour<T>();
        object->SetActive(true);
        fish->OnGetFromPool();
        return module;
    }
    // Hooked, then landed: let go at the surface and back to the pool.
    void Land() {
        fish->NotifyReleased(carrier);
        fish->OnReturnToPool(nullptr);
    }

    HookFish* carrier = nullptr;
    Fish* fish = nullptr;
};

}  // namespace deepline::testing_support
