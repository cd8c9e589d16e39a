/*
 * Drives hooked fish through the surface event and checks what their outcome module does with
 * them: a throw with a delayed pooling, an immediate pooling, destruction when no spawner exists,
 * or nothing at all. A test builds a template, starts a spawner with it, lets HookFresh spawn fish
 * and hand them to the carrier by trigger, then raises the event with Land. The spawner has to be
 * started before fish are hooked, and fish have to be hooked before they are landed. Scene, hook
 * and spawner are shared by the helpers, so tests that loop over cases clear up their fish or
 * spawner between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Script/Fish/Modules/FishDeepDiveModule.h"
#include "Script/Fish/Modules/FishDefaultDestroyModule.h"
#include "Script/Fish/Modules/FishExplosionModule.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "Script/Fish/Modules/SimpleSwimModule.h"
#include "Script/Hook/HookFish.h"
#include "fish_scene.h"
#include "hook_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "owner_stand_in.h"

namespace deepline {
namespace {

using testing_support::FishTemplate;
using Access = FishManagerTestAccess;

// The hook scene with a carrier on the hook and a spawner whose fish swim far to the right of
// it, so nothing touches the hook except what a test hands it. The spawner is active without
// timed spawns: tests spawn by hand.
class FishSurfacingTest : public testing_support::HookScene {
protected:
    FishSurfacingTest() {
        // A fixed seed makes the random draws repeatable, which matters to the mixed spawn of
        // Sardine and Goby, where both kinds have to turn up.
        pf::GlobalRandom().Seed(3);
        // Ten leaves room for the seven fish of the larger impulse case, so the limit does not cut
        // that case short.
        data->hookFishLimit = 10;
        carrier = hookObject->AddBehaviour<HookFish>();
    }

    // A template with swimming, the hook attachment and a collider, plus `outcome` when given.
    std::shared_ptr<pf::Template> LandableFish(const std::string& name, std::optional<pf::BehaviourRecipe> outcome) {
        // The order of behaviours counts: the Marlin test reaches the hook module as
        // behaviours[2], after the fish and the swim module. The collider is what HookFresh passes
        // to the carrier, so a template without one could not be hooked there.
        auto t = FishTemplate(name);
        t->root.behaviours.push_back(pf::MakeBehaviourRecipe<SimpleSwimModule>("SimpleSwimModule"));
        t->root.behaviours.push_back(pf::MakeBehaviourRecipe<FishHookModule>("FishHookModule"));
        t->root.behaviours.push_back(pf::MakeBehaviourRecipe<pf::BoxCollider>("BoxCollider"));
        if (outcome) t->root.behaviours.push_back(std::move(*outcome));
        return t;
    }
    // The burst reference is captured by value, so the recipe keeps the template alive for as long
    // as fish are made from it. With the null default the fish is still thrown, just without a
    // burst object.
    static pf::BehaviourRecipe Explosion(pf::TemplateRef burst = nullptr) {
        return pf::MakeBehaviourRecipe<FishExplosionModule>(
            "FishExplosionModule", [burst](FishExplosionModule& m, const pf::InstanceContext&) { m.explosionTemplate = burst; });
    }
    void StartSpawner(std::vector<pf::TemplateRef> templates, int poolSize = 10) {
        pf::SceneObject* object = engine.CreateObject("FishManager");
        // The object stays inactive until the templates, pool size and bounds are set, so that
        // activation already finds them in place.
        object->SetActive(false);
        spawner = object->AddBehaviour<FishManager>();
        spawner->fishTemplates = std::move(templates);
        spawner->defaultPoolSize = poolSize;
        spawner->spawnBounds = pf::Vec4(20.0f, 30.0f, 0.0f, 0.0f);
        object->SetActive(true);
        spawner->SetGameplayActive(false);
        spawner->SetGameplayActive(true);
    }
    // Spawns n fish and hooks them in spawn order while the hook dives.
    std::vector<Fish*> HookFresh(int n) {
        // Needs StartSpawner first. The newest fish is read from the back of the active list, so
        // the returned vector is in spawn order, and the loop below hooks in that same order; the
        // impulse test matches its expected speeds to it by index.
        std::vector<Fish*> fish;
        for (int i = 0; i < n; ++i) {
            Access::TrySpawnFish(*spawner);
            fish.push_back(spawner->ActiveFishes().back().Get());
        }
        // A throw is made just when no dive is running, because the fish must be handed over
        // during a dive. A hook that is already diving takes further fish without a new throw.
        if (hook->CurrentState() != HookController::HookState::Diving) {
            AllowThrow();
            Held();
        }
        for (Fish* f : fish) pf::Engine::SendTriggerEntry(*carrier, *f->Owner().GetBehaviour<pf::Collider>());
        return fish;
    }
    // Raises the event directly, so a test does not have to bring the hook back up the line frame
    // by frame.
    void Land() { pf::OwnerStandIn<GameManager>::Raise(gm->HookReachSurface); }
    static float UpwardVelocity(const Fish& fish) { return fish.Owner().GetBehaviour<pf::RigidBody>()->velocity.y; }

    HookFish* carrier = nullptr;
    FishManager* spawner = nullptr;
};

// The last fish hooked gets 8, and each one hooked before it 1.5 more, up to a cap of 16. With
// four fish the first gets 8 + 3 * 1.5 = 12.5; with seven it would get 8 + 6 * 1.5 = 17 and is
// held at 16, while the second gets 15.5 and stays under the cap.
struct ImpulseCase {
    int fishCount;
    std::vector<float> upward;  // hooking order
};

TEST_F(FishSurfacingTest, LandedFishAreThrownUpHarderTheEarlierTheyWereHookedUpToTheCap) {
    const std::vector<ImpulseCase> cases = {
        {4, {12.5f, 11.0f, 9.5f, 8.0f}},
        {7, {16.0f, 15.5f, 14.0f, 12.5f, 11.0f, 9.5f, 8.0f}},
    };
    StartSpawner({LandableFish("Puffer", Explosion())});
    for (const ImpulseCase& c : cases) {
        const std::vector<Fish*> fish = HookFresh(c.fishCount);
        ASSERT_EQ(carrier->HookedCount(), c.fishCount);
        Land();
        for (size_t i = 0; i < fish.size(); ++i) {
            const pf::RigidBody* body = fish[i]->Owner().GetBehaviour<pf::RigidBody>();
            ASSERT_NE(body, nullptr);
            EXPECT_FLOAT_EQ(body->velocity.y, c.upward[i]) << c.fishCount << " fish, #" << i;
            // The sideways speed is checked as a range of 2 either way, not as an exact value per
            // fish.
            EXPECT_LE(std::abs(body->velocity.x), 2.0f);
            EXPECT_EQ(body->GetBodyType(), pf::BodyType::Dynamic);
            EXPECT_FLOAT_EQ(body->gravityScale, 1.5f);
            // A second surface event in the same life does nothing.
            fish[i]->GetModule<FishHookModule>()->OnSurface(carrier);
            EXPECT_FLOAT_EQ(body->velocity.y, c.upward[i]);
        }
        for (Fish* f : fish) spawner->ReturnFishToPool(f);  // as their delayed returns would
        // A frame runs before the check so that the removal of the body has taken effect. A body
        // left on a pooled fish would follow it into the next case, which uses the same spawner.
        Held();
        for (Fish* f : fish) EXPECT_EQ(f->Owner().GetBehaviour<pf::RigidBody>(), nullptr);
    }
}

struct BurstCase {
    const char* name;
    std::optional<std::pair<float, float>> effect;  // duration, upper start lifetime
    int framesAlive;                                // at least, at 0.02 s a frame
};

TEST_F(FishSurfacingTest, TheBurstLivesAsLongAsItsParticlesOrTheDestroyDelayAtLeastATenthOfASecond) {
    const std::vector<BurstCase> cases = {
        {"empty effect: 0.1 s", std::make_pair(0.0f, 0.0f), 4},
        {"effect: 0.8 s", std::make_pair(0.5f, 0.3f), 39},
        {"no effect: the destroy delay, 1 s", std::nullopt, 49},
    };
    for (const BurstCase& c : cases) {
        auto burst = std::make_shared<pf::Template>();
        // The case name is part of the object name, so FindRoot cannot pick up a burst from
        // another case.
        burst->root.name = std::string("Burst ") + c.name;
        if (c.effect) {
            const float duration = c.effect->first;
            const float lifetime = c.effect->second;
            burst->root.behaviours.push_back(pf::MakeBehaviourRecipe<pf::ParticleEffect>(
                "ParticleEffect", [duration, lifetime](pf::ParticleEffect& e, const pf::InstanceContext&) {
                    e.duration = duration;
                    e.startLifetime = {0.0f, lifetime};
                }));
        }
        auto fishTemplate = LandableFish("Puffer", Explosion(burst));
        StartSpawner({fishTemplate}, 1);
        HookFresh(1);
        Land();
        // A handle reads as null once its object is destroyed, so the loop can test it each frame
        // where a raw pointer would dangle.
        const pf::Handle<pf::SceneObject> instance(engine.FindRoot(burst->root.name));
        ASSERT_TRUE(instance) << c.name;
        for (int i = 1; i <= c.framesAlive; ++i) {
            Held();
            ASSERT_TRUE(instance) << c.name << " gone after frame " << i;
        }
        // Two more frames pass the exact end with one to spare, so rounding in the summed frame
        // times cannot decide the result.
        Held(2);
        EXPECT_FALSE(instance) << c.name;
        // Each case starts its own spawner, so the old one has to go at once, before the next
        // StartSpawner.
        engine.DestroyNow(&spawner->Owner());
    }
}

TEST_F(FishSurfacingTest, APausedGameStillPoolsTheThrownFishAfterTheDelayOfRealTime) {
    StartSpawner({LandableFish("Puffer", Explosion())});
    Fish* fish = HookFresh(1)[0];
    Land();
    EXPECT_FALSE(fish->IsInPool());
    EXPECT_TRUE(spawner->ActiveFishes().empty());  // in neither list while it flies
    // With the time scale at zero, scaled time stands still, so a delay counted in it would never
    // run out. At 0.02 s a frame the fish is still out after 45 frames (0.9 s) and pooled after 55
    // (1.1 s).
    engine.Clock().timeScale = 0.0f;
    for (int i = 0; i < 45; ++i) Frame(std::nullopt);
    EXPECT_FALSE(fish->IsInPool());
    for (int i = 0; i < 10; ++i) Frame(std::nullopt);
    EXPECT_TRUE(fish->IsInPool());
    EXPECT_EQ(fish->Owner().GetBehaviour<pf::RigidBody>(), nullptr);
}

TEST_F(FishSurfacingTest, AFishPooledBeforeItsDelayedReturnIsNotPooledByItInItsNextLife) {
    const auto tmpl = LandableFish("Puffer", Explosion());
    StartSpawner({tmpl}, 1);
    Fish* fish = HookFresh(1)[0];
    Land();
    // The thrown fish has left the active list, so it is put back there before being returned
    // early, ahead of its own delayed return.
    spawner->AddActiveFish(fish);
    spawner->ReturnFishToPool(fish);
    ASSERT_TRUE(fish->IsInPool());
    Access::TrySpawnFish(*spawner);
    ASSERT_EQ(spawner->ActiveFishes().back().Get(), fish);  // the same fish, in its next life
    EXPECT_FALSE(fish->GetModule<FishExplosionModule>()->HasExploded());
    // Eighty frames are 1.6 s, well past the delay of the first life. A delayed return that did
    // not notice the new life would pool the fish within them.
    for (int i = 0; i < 80; ++i) Frame(std::nullopt);
    EXPECT_FALSE(fish->IsInPool());
    EXPECT_TRUE(fish->IsFreeSwimming());
}

TEST_F(FishSurfacingTest, ThePlainOutcomePoolsTheLandedFishAtOnceAndAFishWithoutOneSwimsOn) {
    const auto plain = LandableFish("Sardine", pf::MakeBehaviourRecipe<FishDefaultDestroyModule>("FishDefaultDestroyModule"));
    const auto bare = LandableFish("Goby", std::nullopt);
    StartSpawner({plain, bare});
    // Each spawn picks one of the two templates, so a dozen are made and the two assertions below
    // confirm that both kinds came up. Without them the loop at the end could pass with one branch
    // never run.
    std::vector<Fish*> fish = HookFresh(12);
    ASSERT_TRUE(std::any_of(fish.begin(), fish.end(), [](Fish* f) { return f->FishName() == "Goby"; }));
    ASSERT_TRUE(std::any_of(fish.begin(), fish.end(), [](Fish* f) { return f->FishName() == "Sardine"; }));
    Land();
    for (Fish* f : fish) {
        if (f->FishName() == "Sardine") {
            EXPECT_TRUE(f->IsInPool());
        } else {
            EXPECT_FALSE(f->IsInPool());
            EXPECT_TRUE(f->GetModule<SimpleSwimModule>()->Enabled());
        }
    }
}

// No FishManager exists here, so the outcome has no pool to give the fish back to. The fish is
// made and taken out of the pool by hand, and the check is for a queued destruction because the
// object is still there right after the event.
TEST_F(FishSurfacingTest, WithoutASpawnerTheLandedFishIsDestroyed) {
    const auto plain = LandableFish("Sardine", pf::MakeBehaviourRecipe<FishDefaultDestroyModule>("FishDefaultDestroyModule"));
    pf::SceneObject* pool = engine.CreateObject("Pool");
    Fish* fish = engine.Instantiate(*plain, &pool->GetTransform())->GetBehaviour<Fish>();
    fish->GetTransform().SetPosition(pf::Vec3(20.0f, 0.0f, 0.0f));
    fish->OnGetFromPool();
    AllowThrow();
    Held();
    pf::Engine::SendTriggerEntry(*carrier, *fish->Owner().GetBehaviour<pf::Collider>());
    ASSERT_EQ(carrier->HookedCount(), 1);
    Land();
    EXPECT_TRUE(fish->Owner().DestroyQueued());
}

TEST_F(FishSurfacingTest, HookingAFishThatSendsTheHookBackWorksWhileDivingOnlyAndDeepDiveAddsAHoldFlag) {
    auto t = LandableFish("Marlin", pf::MakeBehaviourRecipe<FishDeepDiveModule>("FishDeepDiveModule"));
    // Replaces the configure step of the hook module, third after the fish and the swim module. It
    // has to happen before StartSpawner, since fish made earlier would not have the flag.
    t->root.behaviours[2].configure = [](pf::Behaviour& b, const pf::InstanceContext&) {
        static_cast<FishHookModule&>(b).m_TriggerReturnOnHooked = true;
    };
    StartSpawner({t});
    const std::vector<Fish*> first = HookFresh(1);
    EXPECT_EQ(hook->CurrentState(), HookController::HookState::Returning);
    EXPECT_TRUE(hook->ShouldHoldReturn());
    Access::TrySpawnFish(*spawner);
    Fish* second = spawner->ActiveFishes().back().Get();
    // The hook is already returning when the second fish arrives. That fish is still attached and
    // counted, but its request to send the hook back leaves the state as it was.
    pf::Engine::SendTriggerEntry(*carrier, *second->Owner().GetBehaviour<pf::Collider>());
    EXPECT_EQ(carrier->HookedCount(), 2);
    EXPECT_EQ(hook->CurrentState(), HookController::HookState::Returning);
    EXPECT_EQ(second->GetModule<FishHookModule>()->CurrentHookState(), FishHookModule::HookState::Hooked);
}

}  // namespace
}  // namespace deepline
