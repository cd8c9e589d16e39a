// The fish of the gameplay scene: every template the spawner lists loads and makes a fish that can
// be hooked, swims towards the recycle bound, is tinted, and leaves the surface one way or the
// other; the kinds cover every rarity; within a depth zone they pay more the rarer they are, and a
// deeper zone's fish pay more than those of the zone above.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Fish/Modules/BigFishModule.h"
#include "Script/Fish/Modules/FishDefaultDestroyModule.h"
#include "Script/Fish/Modules/FishExplosionModule.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "Script/Fish/Modules/FishSpriteModule.h"
#include "Script/Fish/Modules/SimpleSwimModule.h"
#include "Script/Env/LoopSea.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "platform/core/engine.h"
#include "platform/io/asset_library.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_effect.h"
#include "tests/assets_dir.h"

namespace deepline {
namespace {

// The highest price a fish of this template can be paid: its size module raises it at most by
// its largest offset.
float HighestPrice(const Fish& fish) {
    const BigFishModule* big = fish.GetModule<BigFishModule>();
    const float raise = big ? 1.0f + std::max(big->minScaleOffset, big->maxScaleOffset) * big->priceSensitivity : 1.0f;
    return static_cast<float>(fish.FishPrice()) * raise;
}

TEST(FishTemplates, EverySpawnedKindCanBeHookedSwimsLeftAndLeavesTheSurface) {
    pf::LogCapture log;
    pf::Engine engine;
    pf::AssetLibrary library{kAssetsDir};
    library.AttachTo(engine);
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay")) << ::testing::PrintToString(log.Messages());
    for (const auto& line : log.lines) EXPECT_NE(line.level, pf::LogLevel::Error) << line.message;

    FishManager* manager = FishManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(manager->fishTemplates.size(), 5u);

    // By the top of the template's depth window (0 without one): per rarity the lowest and highest
    // price, and the sum and count of the base prices.
    struct Zone {
        std::array<float, 5> lowest{1e9f, 1e9f, 1e9f, 1e9f, 1e9f};
        std::array<float, 5> highest{};
        float sum = 0.0f;
        int kinds = 0;
    };
    std::map<float, Zone> zones;
    std::array<bool, 5> rarities{};
    const auto zoneTop = [manager](const pf::Template* tmpl) {
        for (const FishDepthWindow& window : manager->depthWindows)
            if (window.fish.get() == tmpl) return window.minDepth;
        return 0.0f;
    };
    for (const pf::TemplateRef& tmpl : manager->fishTemplates) {
        ASSERT_TRUE(tmpl) << "a listed template failed to load";
        SCOPED_TRACE(tmpl->root.name);
        pf::SceneObject* object = engine.Instantiate(*tmpl);
        ASSERT_NE(object, nullptr);
        Fish* fish = object->GetBehaviour<Fish>();
        ASSERT_NE(fish, nullptr) << "the root carries the fish";

        const FishHookModule* hook = fish->GetModule<FishHookModule>();
        ASSERT_NE(hook, nullptr);
        ASSERT_TRUE(hook->HasMouth());
        EXPECT_EQ(hook->MouthTransform()->Parent(), &object->GetTransform()) << "the mouth is the fish's own point";

        const pf::Collider* collider = object->GetBehaviour<pf::Collider>();
        ASSERT_NE(collider, nullptr) << "the hook's trigger meets the fish through a collider on its root";
        EXPECT_TRUE(collider->isTrigger);

        const SimpleSwimModule* swim = fish->GetModule<SimpleSwimModule>();
        ASSERT_NE(swim, nullptr);
        EXPECT_FALSE(swim->moveRight) << "only fish swimming left reach the spawner's recycle bound";
        EXPECT_GT(swim->minForwardSpeed, 0.0f);

        const FishSpriteModule* looks = fish->GetModule<FishSpriteModule>();
        ASSERT_NE(looks, nullptr);
        EXPECT_TRUE(looks->Fish_Head && looks->Fish_Tail);
        EXPECT_LE(looks->maxHue - looks->minHue, 0.1f) << "a narrow hue keeps the kind recognisable";

        const bool pooledAtOnce = fish->GetModule<FishDefaultDestroyModule>() != nullptr;
        const FishExplosionModule* burst = fish->GetModule<FishExplosionModule>();
        EXPECT_NE(pooledAtOnce, burst != nullptr) << "exactly one way of leaving the surface";
        if (burst) {
            ASSERT_TRUE(burst->explosionTemplate);
            pf::SceneObject* effect = engine.Instantiate(*burst->explosionTemplate);
            ASSERT_NE(effect, nullptr);
            EXPECT_NE(effect->GetBehaviourInChildren<pf::ParticleEffect>(), nullptr);
        }
        // The landing line reads the price after the surface step; a size-priced fish pooled at
        // once would already be back at its base price there.
        if (fish->GetModule<BigFishModule>()) {
            EXPECT_FALSE(pooledAtOnce);
        }

        const auto r = static_cast<size_t>(fish->Rarity());
        Zone& zone = zones[zoneTop(tmpl.get())];
        zone.lowest[r] = std::min(zone.lowest[r], static_cast<float>(fish->FishPrice()));
        zone.highest[r] = std::max(zone.highest[r], HighestPrice(*fish));
        zone.sum += static_cast<float>(fish->FishPrice());
        ++zone.kinds;
        rarities[r] = true;
    }
    for (size_t r = 0; r < 5; ++r) EXPECT_TRUE(rarities[r]) << "a fish of rarity " << r;
    float meanAbove = 0.0f;
    for (const auto& [top, zone] : zones) {
        SCOPED_TRACE("zone from " + std::to_string(top) + " m");
        float highestBelow = 0.0f;  // of the rarities below this one in the zone
        for (size_t r = 0; r < 5; ++r) {
            if (zone.highest[r] == 0.0f) continue;
            EXPECT_GT(zone.lowest[r], highestBelow) << "a rarer fish pays more than any of the rarity below, rarity " << r;
            highestBelow = zone.highest[r];
        }
        const float mean = zone.sum / static_cast<float>(zone.kinds);
        EXPECT_GT(mean, meanAbove) << "a deeper zone's fish pay more";
        meanAbove = mean;
    }
}

}  // namespace
}  // namespace deepline
