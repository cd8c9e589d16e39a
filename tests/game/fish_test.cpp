/*
 * Checks how a fish passes pool, frame and round calls on to its modules, and how two of those
 * modules, the hook attachment and the swimming, behave under them. Probe modules write each call
 * they get into one shared journal, so a test compares the order of calls as a list of strings.
 * Fish are made under a pool object, where they start inactive and pooled, and have to be spawned
 * under a chunk before their modules tick. Most order tests clear the journal just before the step
 * they look at, since making and spawning a fish write to it too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Script/Fish/Modules/FishHookModule.h"
#include "Script/Fish/Modules/SimpleSwimModule.h"
#include "Script/Hook/HookFish.h"
#include "fish_scene.h"

namespace deepline {
namespace {

using testing_support::FishTemplate;
using testing_support::ProbeModule;

// Fifty of these steps make the one second that the swimming test relies on.
constexpr float kStep = 0.02f;

// A probe that also takes the two extra pool hooks.
class ResetableProbe : public ProbeModule, public IFishPoolResetable {
public:
    // Entries are the tag, a dot and the call name, such as "b.OnPoolExit", the form the expected
    // lists are written in.
    void OnPoolExit() override { journal->push_back(tag + ".OnPoolExit"); }
    void OnPoolEnter() override { journal->push_back(tag + ".OnPoolEnter"); }
};

template <class Probe = ProbeModule>
pf::BehaviourRecipe ProbeRecipe(const std::string& tag, std::vector<std::string>& journal) {
    // The tag is copied into the recipe but the journal is held by reference, and each probe keeps
    // a pointer to it. The journal must therefore outlive both the template and the modules made
    // from it.
    return pf::MakeBehaviourRecipe<Probe>("Probe", [tag, &journal](Probe& m, const pf::InstanceContext&) {
        m.tag = tag;
        m.journal = &journal;
    });
}

class FishTest : public ::testing::Test {
protected:
    // Root: Fish, a, b (resetable); Body (inactive): c; Body/Fin: d; Tail: e.
    std::shared_ptr<pf::Template> ProbedFish() {
        auto t = FishTemplate("Sardine");
        t->root.behaviours.push_back(ProbeRecipe("a", journal));
        t->root.behaviours.push_back(ProbeRecipe<ResetableProbe>("b", journal));
        pf::TemplateNode body;
        body.name = "Body";
        // The inactive node shows that modules below it are still found, initialised and called: c
        // sits on it and d on its child.
        body.active = false;
        body.behaviours.push_back(ProbeRecipe("c", journal));
        pf::TemplateNode fin;
        fin.name = "Fin";
        fin.behaviours.push_back(ProbeRecipe("d", journal));
        body.children.push_back(std::move(fin));
        pf::TemplateNode tail;
        tail.name = "Tail";
        tail.behaviours.push_back(ProbeRecipe("e", journal));
        t->root.children.push_back(std::move(body));
        t->root.children.push_back(std::move(tail));
        return t;
    }
    // The template needs a Fish on its root, as it is looked up there and not among the children.
    // The new fish is parented to the pool, not yet to the chunk.
    Fish* Make(const pf::Template& t) { return engine.Instantiate(t, &pool->GetTransform())->GetBehaviour<Fish>(); }
    // Parents the fish to the chunk and spawns it, as the spawner does.
    void SpawnUnderChunk(Fish& fish) {
        // Passing false keeps the local position instead of the world position. The parent and the
        // swimming flag are set before OnGetFromPool, so modules already see them when the pool
        // call reaches them.
        fish.GetTransform().SetParent(&chunk->GetTransform(), false);
        fish.SetIsFreeSwimming(true);
        fish.OnGetFromPool();
    }

    std::vector<std::string> journal;  // outlives the engine: modules note their finalisation
    pf::LogCapture log;
    pf::Engine engine;
    // Both objects are created by the engine in their initialisers, so they must stay declared
    // after it.
    pf::SceneObject* pool = engine.CreateObject("FishPool");
    pf::SceneObject* chunk = engine.CreateObject("Chunk");
};

TEST_F(FishTest, ModulesAreFoundRootFirstThenChildrenDepthFirstAndInitialisedOnce) {
    const auto t = ProbedFish();
    Fish* fish = Make(*t);
    ASSERT_NE(fish, nullptr);
    // Depth first means that Fin, below Body, comes before Body's sibling Tail: hence d before e.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnInit", "b.OnInit", "c.OnInit", "d.OnInit", "e.OnInit"}));
    ASSERT_EQ(fish->Modules().size(), 5u);
    for (const auto& module : fish->Modules()) EXPECT_EQ(module->Owner(), fish);
    EXPECT_FALSE(fish->Owner().ActiveSelf());
    EXPECT_TRUE(fish->IsInPool());
    EXPECT_EQ(fish->FishPrice(), 10);

    journal.clear();
    // Making the fish has already initialised the modules; a second call must not reach any of
    // them again.
    fish->InitializeModules();
    EXPECT_TRUE(journal.empty());
    // Two modules of one type: the first in hierarchy order.
    EXPECT_EQ(fish->GetModule<ProbeModule>()->tag, "a");
    // Asking for the derived type skips a, which is a plain probe, although a comes first in the
    // hierarchy.
    EXPECT_EQ(fish->GetModule<ResetableProbe>()->tag, "b");
}

TEST_F(FishTest, PoolCallsReachModulesInOrderWithTheExtraHooksAroundTheResetableOne) {
    const auto t = ProbedFish();
    Fish* fish = Make(*t);
    journal.clear();
    SpawnUnderChunk(*fish);
    // The two hooks of b mirror each other: leaving the pool, OnPoolExit follows its OnPoolGet;
    // going back, OnPoolEnter precedes its OnPoolReturn. Both stay next to b's own call and do not
    // wait for the other modules.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnPoolGet", "b.OnPoolGet", "b.OnPoolExit", "c.OnPoolGet",
                                                 "d.OnPoolGet", "e.OnPoolGet"}));
    journal.clear();
    fish->OnReturnToPool(&pool->GetTransform());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnPoolReturn", "b.OnPoolEnter", "b.OnPoolReturn",
                                                 "c.OnPoolReturn", "d.OnPoolReturn", "e.OnPoolReturn"}));
}

TEST_F(FishTest, DuringAPoolReturnModulesSeeTheFishActiveAndOutAfterwardsItIsPooledUnderThePoolParent) {
    const auto t = ProbedFish();
    Fish* fish = Make(*t);
    SpawnUnderChunk(*fish);
    fish->GetTransform().SetLocalPosition(pf::Vec3(3.0f, 4.0f, 0.0f));
    fish->OnReturnToPool(&pool->GetTransform());

    ProbeModule* probe = fish->GetModule<ProbeModule>();
    // The probe noted these values inside its return call. They show that the modules are called
    // before the fish is deactivated, marked as pooled and moved, so a module can still use the
    // chunk while it cleans up.
    EXPECT_TRUE(probe->activeDuringReturn);
    EXPECT_FALSE(probe->inPoolDuringReturn);
    EXPECT_EQ(probe->parentDuringReturn, &chunk->GetTransform());

    EXPECT_TRUE(fish->IsInPool());
    EXPECT_FALSE(fish->IsFreeSwimming());
    EXPECT_FALSE(fish->Owner().ActiveSelf());
    EXPECT_EQ(fish->GetTransform().Parent(), &pool->GetTransform());
    // The local position is carried over unchanged to the new parent, so a later spawn has to set
    // its own position.
    EXPECT_EQ(fish->GetTransform().LocalPosition(), pf::Vec3(3.0f, 4.0f, 0.0f));
}

TEST_F(FishTest, ADisabledModuleIsNotTickedButGetsEveryOtherCallAndAPooledFishTicksNothing) {
    const auto t = ProbedFish();
    Fish* fish = Make(*t);
    engine.Frame(kStep);
    EXPECT_EQ(journal.size(), 5u);  // pooled: only the initialisations

    SpawnUnderChunk(*fish);
    // The cast holds because ProbedFish adds nothing but probes as modules. Switching b off stops
    // its tick, while the round end below still reaches it.
    for (const auto& module : fish->Modules())
        if (static_cast<ProbeModule*>(module.Get())->tag == "b") module->SetEnabled(false);
    journal.clear();
    engine.Frame(kStep);
    fish->NotifyRoundEnd();
    // c sits on an inactive object and is still ticked: the fish calls it directly.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Tick", "c.Tick", "d.Tick", "e.Tick", "a.OnRoundEnd",
                                                 "b.OnRoundEnd", "c.OnRoundEnd", "d.OnRoundEnd", "e.OnRoundEnd"}));
}

TEST_F(FishTest, ModulesWithoutTickOrGoneDropOutWhileTheRestKeepTickingInOrder) {
    // First a module with no per-frame work: it drops out in the frame the one after it ticks.
    auto t = FishTemplate("Sardine");
    t->root.behaviours.push_back(pf::MakeBehaviourRecipe<FishHookModule>("FishHookModule"));
    t->root.behaviours.push_back(ProbeRecipe("a", journal));
    t->root.behaviours.push_back(ProbeRecipe("b", journal));
    t->root.behaviours.push_back(ProbeRecipe("c", journal));
    Fish* fish = Make(*t);
    SpawnUnderChunk(*fish);
    // Clears the journal, runs one frame and returns a copy, so each result holds the entries of
    // that frame alone.
    const auto tickedIn = [&] {
        journal.clear();
        engine.Frame(kStep);
        return journal;
    };
    using Ticks = std::vector<std::string>;
    EXPECT_EQ(tickedIn(), (Ticks{"a.Tick", "b.Tick", "c.Tick"}));
    // Index 0 is the hook module, which has no tick, so a is at 1, b at 2 and c at 3.
    engine.Destroy(fish->Modules()[1].Get());  // a, then the first still ticked
    // This frame lets the destruction finish. What the module notes on its way out lands in the
    // journal here and is cleared by the next tickedIn.
    engine.Frame(kStep);
    EXPECT_EQ(tickedIn(), (Ticks{"b.Tick", "c.Tick"}));
    // c is still at index 3 although a is gone: the module list keeps its slots, and just the
    // ticking drops the missing one.
    engine.Destroy(fish->Modules()[3].Get());  // c, the last
    engine.Frame(kStep);
    EXPECT_EQ(tickedIn(), (Ticks{"b.Tick"}));
    // A second frame with the same result shows that the remaining list is stable after the last
    // entry dropped out.
    EXPECT_EQ(tickedIn(), (Ticks{"b.Tick"}));
}

TEST_F(FishTest, AFishWithoutModulesSpawnsAndPoolsQuietly) {
    const auto t = FishTemplate("Plain");
    Fish* fish = Make(*t);
    SpawnUnderChunk(*fish);
    engine.Frame(kStep);
    fish->OnReturnToPool(&pool->GetTransform());
    EXPECT_TRUE(fish->IsInPool());
    EXPECT_TRUE(log.lines.empty());
}

// --- the hook attachment module ---

class FishHookModuleTest : public FishTest {
protected:
    // The listeners are added before the fish is spawned, so an event raised by the spawn itself
    // would show up in the lists the tests compare. None is expected: those lists begin with
    // "hooked".
    FishHookModuleTest() {
        auto t = FishTemplate("Sardine");
        t->root.behaviours.push_back(pf::MakeBehaviourRecipe<SimpleSwimModule>("SimpleSwimModule"));
        t->root.behaviours.push_back(pf::MakeBehaviourRecipe<FishHookModule>("FishHookModule"));
        tmpl = t;
        fish = Make(*tmpl);
        hook = fish->GetModule<FishHookModule>();
        swim = fish->GetModule<SimpleSwimModule>();
        hook->OnFishHooked.Subscribe([this](HookFish*) { events.push_back("hooked"); });
        hook->OnFishReleased.Subscribe([this](HookFish*) { events.push_back("released"); });
        hook->OnFishSurface.Subscribe([this](HookFish*) { events.push_back("surface"); });
        SpawnUnderChunk(*fish);
    }

    pf::TemplateRef tmpl;
    Fish* fish = nullptr;
    FishHookModule* hook = nullptr;
    SimpleSwimModule* swim = nullptr;
    std::vector<std::string> events;
};

TEST_F(FishHookModuleTest, HookedOnceStopsSwimmingAndLettingGoSwimsAgain) {
    using State = FishHookModule::HookState;
    // A release in the Free state must neither change the state nor raise an event; the event list
    // at the end of the test confirms the second part.
    fish->NotifyReleased(nullptr);  // not hooked: ignored
    EXPECT_EQ(hook->CurrentHookState(), State::Free);

    // The offset is set before hooking because the log line written at that moment prints it, with
    // two decimals: 1.2 becomes 1.20.
    hook->SetVerticalOffset(1.2f);
    fish->NotifyHooked(nullptr);
    EXPECT_EQ(hook->CurrentHookState(), State::Hooked);
    EXPECT_FALSE(swim->Enabled());
    EXPECT_TRUE(log.Has(pf::LogLevel::Info, "[FishHookModule] 'Sardine' 被钩住（跟随鱼钩移动），偏移=1.20"));
    fish->NotifyHooked(nullptr);  // already hooked: ignored

    fish->NotifyReleased(nullptr);
    EXPECT_EQ(hook->CurrentHookState(), State::Free);
    EXPECT_TRUE(swim->Enabled());
    EXPECT_TRUE(log.Has(pf::LogLevel::Info, "[FishHookModule] 'Sardine' 被释放"));
    // One entry of each kind, although hooking and releasing were both called twice: the ignored
    // calls raise nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"hooked", "released"}));
}

TEST_F(FishHookModuleTest, SurfaceIsAnnouncedAndThePoolResetsToFree) {
    using State = FishHookModule::HookState;
    fish->NotifyHooked(nullptr);
    fish->NotifyReleased(nullptr);
    // The fish has been let go by now, so the surface step is taken from the Free state and not
    // from Hooked.
    hook->OnSurface(nullptr);
    EXPECT_EQ(hook->CurrentHookState(), State::Surface);
    EXPECT_TRUE(log.Has(pf::LogLevel::Info, "[FishHookModule] 'Sardine' 拉出水面，捕获成功！"));
    fish->OnReturnToPool(&pool->GetTransform());
    EXPECT_EQ(hook->CurrentHookState(), State::Free);
    EXPECT_EQ(hook->VerticalOffset(), 0.0f);
    // Going back to the pool resets the state without raising a second "released".
    EXPECT_EQ(events, (std::vector<std::string>{"hooked", "released", "surface"}));
}

// --- swimming ---

struct WaveCase {
    const char* name;
    pf::Vec3 axis;
    float expectedY;
};

TEST_F(FishTest, SwimmingAddsTheWaveAlongTheAxisDirectionOnTopOfTheStraightPath) {
    // Amplitude 0.5 and frequency 2 after one second give 0.5 * sin(2 * 1), about 0.455, so the
    // fish ends near y = 2.455. If the axis length counted, the axis of length 5 would give about
    // 2.27 on top instead.
    const float wave = 0.5f * std::sin(2.0f);
    const std::vector<WaveCase> cases = {
        {"unit axis", {0.0f, 1.0f, 0.0f}, wave},
        {"long axis: only its direction counts", {0.0f, 5.0f, 0.0f}, wave},
        {"zero axis: a straight line", {0.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const WaveCase& c : cases) {
        auto t = FishTemplate("Sardine");
        const pf::Vec3 axis = c.axis;
        t->root.behaviours.push_back(
            pf::MakeBehaviourRecipe<SimpleSwimModule>("SimpleSwimModule", [axis](SimpleSwimModule& m, const pf::InstanceContext&) {
                // Setting the lower and upper bound to the same value takes the randomness out of
                // speed and frequency, so the end point can be worked out exactly.
                m.minForwardSpeed = m.maxForwardSpeed = 1.5f;
                m.minSwimFreq = m.maxSwimFreq = 2.0f;
                m.swimAmplitude = 0.5f;
                m.localAxis = axis;
            }));
        Fish* fish = Make(*t);
        SpawnUnderChunk(*fish);
        // The start is set after the spawn, and the expected end is counted from here: x goes from
        // -1 to -1 + 1.5 * 1 = 0.5.
        fish->GetTransform().SetLocalPosition(pf::Vec3(-1.0f, 2.0f, 0.0f));
        for (int i = 0; i < 50; ++i) engine.Frame(kStep);  // one second
        const pf::Vec3 p = fish->GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, -1.0f + 1.5f, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, 2.0f + c.expectedY, 1e-4f) << c.name;
        // Pooling the fish stops it ticking while the next case runs in the same engine.
        fish->OnReturnToPool(&pool->GetTransform());
    }
}

}  // namespace
}  // namespace deepline
