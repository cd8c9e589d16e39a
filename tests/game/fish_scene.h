#pragma once
// Small fish scenes built in code: fish templates with a recording module, and a spawner set up
// when it is activated (so its fields can be tuned first), with an optional sea of chunks and a
// hook point. The hook controller and the sea sit on inactive objects: the spawner only reads
// their authored references, so their own set-up never runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Script/Env/LoopSea.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Fish/Modules/FishModule.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/math/random.h"

namespace deepline {

// Reaches the spawner's private steps.
struct FishManagerTestAccess {
    static void TrySpawnFish(FishManager& m) { m.TrySpawnFish(); }
    static FishRarity PickRarityByWeight(FishManager& m) { return m.PickRarityByWeight(); }
    static size_t QueueLength(FishManager& m, const pf::TemplateRef& tmpl) {
        auto* entry = m.FindEntry(tmpl.get());
        return entry ? entry->queue.Size() : 0;
    }
    static float SpawnTimer(const FishManager& m) { return m.spawnTimer; }
    static bool IsGameActive(const FishManager& m) { return m.isGameActive; }
    static pf::Transform* PoolRoot(const FishManager& m) { return m.PoolTransform(); }
};

namespace testing_support {

// Records every operation its fish forwards, as "<tag>.<operation>", into a shared journal.
class ProbeModule : public FishModule {
public:
    std::string tag;
    std::vector<std::string>* journal = nullptr;
    // What the fish looked like while OnPoolReturn ran.
    bool activeDuringReturn = false;
    bool inPoolDuringReturn = true;
    pf::Transform* parentDuringReturn = nullptr;

    void OnHooked(HookFish*) override { Note("OnHooked"); }
    void OnReleased(HookFish*) override { Note("OnReleased"); }
    void OnRoundEnd() override { Note("OnRoundEnd"); }
    void OnInit() override { Note("OnInit"); }
    void OnPoolGet() override { Note("OnPoolGet"); }
    void Tick(float) override { Note("Tick"); }
    void OnPoolReturn() override {
        Note("OnPoolReturn");
        if (Fish* fish = Owner()) {
            activeDuringReturn = fish->Owner().ActiveSelf();
            inPoolDuringReturn = fish->IsInPool();
            parentDuringReturn = fish->GetTransform().Parent();
        }
    }
    void OnFinalize() override { Note("OnFinalize"); }

private:
    void Note(const char* op) {
        if (journal) journal->push_back(tag + "." + op);
    }
};

// A fish template: a root "name" with a Fish of that rarity and price.
inline std::shared_ptr<pf::Template> FishTemplate(const std::string& name, FishRarity rarity = FishRarity::Common,
                                                  int32_t price = 10) {
    auto t = std::make_shared<pf::Template>();
    t->root.name = name;
    t->root.behaviours.push_back(pf::MakeBehaviourRecipe<Fish>("Fish", [rarity, price](Fish& f, const pf::InstanceContext&) {
        f.rarity = rarity;
        f.fishPrice = price;
    }));
    return t;
}

// A spawner under test, with fields tuned before Start() activates it.
class FishSpawnerScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    FishSpawnerScene() {
        pf::GlobalRandom().Seed(7);
        spawnerObject = engine.CreateObject("FishManager");
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddBehaviour<FishManager>();
    }

    // A sea with one chunk at a world position, and the spawner bound to it.
    pf::SceneObject* AddSea(pf::Vec3 chunkPosition = pf::Vec3(0.0f)) {
        pf::SceneObject* seaObject = engine.CreateObject("LoopSea");
        seaObject->SetActive(false);
        LoopSea* sea = seaObject->AddBehaviour<LoopSea>();
        chunk = engine.CreateObject("Chunk");
        chunk->GetTransform().SetPosition(chunkPosition);
        sea->loopSeaChunks.push_back(chunk);
        spawner->loopSea = sea;
        return chunk;
    }
    // A hook point at a world position, and the spawner bound to its controller.
    pf::SceneObject* AddHook(pf::Vec3 hookPosition) {
        pf::SceneObject* hookObject = engine.CreateObject("Hook");
        hookObject->SetActive(false);
        auto* controller = hookObject->AddBehaviour<HookController>();
        hookPoint = engine.CreateObject("HookPoint");
        hookPoint->GetTransform().SetPosition(hookPosition);
        controller->hookPoint = hookPoint;
        spawner->hookController = controller;
        return hookPoint;
    }
    // Sets the spawner up and readies it, as the game does when gameplay starts.
    void Start() {
        spawnerObject->SetActive(true);
        spawner->OnGameReady();
    }
    void Spawn() { FishManagerTestAccess::TrySpawnFish(*spawner); }
    Fish* Active(size_t i) const { return spawner->ActiveFishes().at(i).Get(); }

    std::vector<std::string> journal;  // outlives the engine: modules note their finalisation
    pf::LogCapture log;
    pf::Engine engine;
    pf::SceneObject* spawnerObject = nullptr;
    FishManager* spawner = nullptr;
    pf::SceneObject* chunk = nullptr;
    pf::SceneObject* hookPoint = nullptr;
};

}  // namespace testing_support
}  // namespace deepline
