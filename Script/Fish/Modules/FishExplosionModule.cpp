/*
 * Throws a landed fish into the air, plays an effect and shakes the camera, then hands the fish
 * back after a delay. The surface event from the hook module starts it, and hasExploded together
 * with the dropped subscription lets it run once per life. The delayed call is the link to the end
 * of that life, so pooling the fish earlier has to cancel it.
 */
#include "Script/Fish/Modules/FishExplosionModule.h"

#include <algorithm>

#include "Script/Cam/CameraShake.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"

namespace deepline {

namespace {

constexpr float kNewBodyGravityScale = 1.5f;
constexpr float kLeastBurstLifetime = 0.1f;
constexpr float kBurstShake = 0.18f;  // world units: a bump felt, not a quake

}  // namespace

void FishExplosionModule::OnInit() { hookModule = Owner() ? Owner()->GetModule<FishHookModule>() : nullptr; }

void FishExplosionModule::OnPoolGet() {
    m_DelayedCall = {};
    hasExploded = false;
    if (FishHookModule* hook = hookModule.Get()) hook->OnFishSurface.Subscribe(this, &FishExplosionModule::OnFishSurface);
}

void FishExplosionModule::OnPoolExit() {}

void FishExplosionModule::OnPoolEnter() {
    // Without a body the reused fish starts as it did before its burst, and the next burst adds a
    // new one. A body that this module did not add is removed as well.
    if (Fish* fish = Owner())
        if (pf::RigidBody* body = fish->Owner().GetBehaviour<pf::RigidBody>()) pf::Engine::Current().Destroy(body);
}

void FishExplosionModule::OnPoolReturn() {
    hasExploded = false;
    // A call left pending would fire on a fish already pooled, or cut short its next life.
    if (m_DelayedCall.IsAlive()) m_DelayedCall.Kill();
    m_DelayedCall = {};
    if (FishHookModule* hook = hookModule.Get())
        hook->OnFishSurface.Unsubscribe(this, &FishExplosionModule::OnFishSurface);
}

float FishExplosionModule::UpwardBonus(const HookFish* hook) const {
    if (!hook) return 0.0f;
    const auto& hooked = hook->HookedFishes();
    const auto it = std::find(hooked.begin(), hooked.end(), pf::Handle<HookableFish>(Owner()));
    if (it == hooked.end()) return 0.0f;
    // Counts the fish hooked after this one. With the default step of 1.5, the first of three has
    // two after it and gets 3, so its upward impulse is 8 + 3 = 11. From six fish on, 9 is cut to
    // the cap of 8.
    const auto after = static_cast<float>(hooked.end() - it - 1);
    return std::min(upwardForceStep * after, maxUpwardForceBonus);
}

void FishExplosionModule::OnFishSurface(HookFish* hook) {
    if (hasExploded) return;
    hasExploded = true;
    if (FishHookModule* hookMod = hookModule.Get())
        hookMod->OnFishSurface.Unsubscribe(this, &FishExplosionModule::OnFishSurface);

    if (Fish* fish = Owner()) {
        pf::SceneObject& root = fish->Owner();
        pf::RigidBody* body = root.GetBehaviour<pf::RigidBody>();
        if (!body) {
            body = root.AddBehaviour<pf::RigidBody>();
            body->gravityScale = kNewBodyGravityScale;
        }
        body->SetBodyType(pf::BodyType::Dynamic);
        // Clearing the old velocity lets the impulse alone decide the throw.
        body->velocity = pf::Vec2(0.0f);
        const float x = pf::GlobalRandom().Range(-horizontalSpread, horizontalSpread);
        body->AddImpulse(pf::Vec2(x, upwardForce + UpwardBonus(hook)));
    }
    PlayBurst();
    CameraShake::ShakeMain(kBurstShake);
    m_DelayedCall = pf::DelayedCall(destroyDelay, [this] { OnDelayedDestroy(); }, true, this);
}

void FishExplosionModule::PlayBurst() {
    if (!explosionTemplate) return;
    pf::Engine& engine = pf::Engine::Current();
    pf::SceneObject* burst = engine.Instantiate(*explosionTemplate, GetTransform().Position());
    if (!burst) return;
    // Without a particle effect the burst lives as long as the fish's delay. With one it lasts
    // until the latest particle has died: a duration of 0.5 and a longest start lifetime of 0.8
    // give 1.3 seconds.
    float lifetime = destroyDelay;
    if (const auto* effect = burst->GetBehaviourInChildren<pf::ParticleEffect>())
        lifetime = std::max(effect->duration + effect->startLifetime.max, kLeastBurstLifetime);
    engine.Destroy(burst, lifetime);
}

void FishExplosionModule::OnDelayedDestroy() {
    // The call has now run, so the handle is emptied before pooling and OnPoolReturn finds nothing
    // to kill.
    m_DelayedCall = {};
    Fish* fish = Owner();
    if (!fish) return;
    if (FishManager* manager = FishManager::Find())
        manager->ReturnFishToPool(fish);
    else
        pf::Engine::Current().Destroy(&fish->Owner());
}

}  // namespace deepline
