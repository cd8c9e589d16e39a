/*
 * Checks the game manager on an otherwise empty engine: which instance is current, which events
 * its relay methods raise, how gold is stored, and how pausing and the frame rate act on the
 * engine. Events are followed through a journal that the fixture subscribes to the manager. For
 * gold, a test writes the settings file, opens the store, loads the total through the test access
 * class and then compares memory, file and log. That order matters, because the store reads the
 * file when it opens. The frame rate tests need no manager and make their own engines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Script/GamePlay/GameManager.h"
#include "game_test_support.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"

namespace deepline {
namespace {

using testing_support::EventJournal;
using testing_support::ScopedStore;
using Lines = std::vector<std::string>;
using GameAccess = GameManagerTestAccess;

constexpr int32_t kMostGold = std::numeric_limits<int32_t>::max();

class GameManagerTest : public testing::Test {
protected:
    // The manager becomes the instance during AddBehaviour. Use this for the first manager of a
    // test: a second one destroys its own object within that call, and the reference would dangle.
    GameManager& MakeManager(const char* name = "GameManager") {
        return *engine.CreateObject(name)->AddBehaviour<GameManager>();
    }
    // Watches every parameterless game event.
    void WatchAll(GameManager& gm) {
        // Call this once per manager, since a second call would double each entry. A new
        // parameterless event has to be added here, or a relay that raises it by mistake goes
        // unnoticed.
        journal.Watch(gm.HookReachedBottom, "HookReachedBottom");
        journal.Watch(gm.HookReachedTop, "HookReachedTop");
        journal.Watch(gm.ObstacleHit, "ObstacleHit");
        journal.Watch(gm.ResultRequested, "ResultRequested");
        journal.Watch(gm.GameStart_Start, "GameStart_Start");
        journal.Watch(gm.GameStart_End, "GameStart_End");
        journal.Watch(gm.CanThrowHook, "CanThrowHook");
        journal.Watch(gm.StartThrowHook, "StartThrowHook");
        journal.Watch(gm.StartBackToWaterFace, "StartBackToWaterFace");
        journal.Watch(gm.OnBackToWaterFace, "OnBackToWaterFace");
        journal.Watch(gm.HookStartDive, "HookStartDive");
        journal.Watch(gm.HookStartReturn, "HookStartReturn");
        journal.Watch(gm.HookReachSurface, "HookReachSurface");
        journal.Watch(gm.HookCurrentSpeedChanged, "HookCurrentSpeedChanged");
    }

    // Members are destroyed from the last to the first, so the engine and its manager go before
    // the journal that the event handlers write to, and before the store.
    ScopedStore store;
    EventJournal journal;
    pf::LogCapture log;
    pf::Engine engine;
};

TEST_F(GameManagerTest, TheFirstManagerIsTheInstanceAndOutlivesSceneLoads) {
    GameManager& gm = MakeManager();
    EXPECT_EQ(GameManager::Instance(), &gm);
    // An empty scene, so whatever is found after the load has survived it.
    engine.RegisterScene("MainMenu", [] { return pf::SceneDescription{"MainMenu", {}}; });
    engine.LoadScene("MainMenu");
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(GameManager::Instance(), &gm);
}

TEST_F(GameManagerTest, ASecondManagerRemovesItsOwnObjectAndLeavesTheFirst) {
    GameManager& first = MakeManager("First");
    pf::SceneObject* second = engine.CreateObject("Second");
    // The second object is gone by the time AddBehaviour returns, so the raw pointer must not be
    // used after that; the handle shows it by turning empty.
    pf::Handle<pf::SceneObject> secondHandle(second);
    second->AddBehaviour<GameManager>();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(GameManager::Instance(), &first);

    first.OnHookStartDive();  // still the one that talks
    // A frame gives any delayed clean-up the chance to run before the instance is checked once
    // more.
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(GameManager::Instance(), &first);
}

TEST_F(GameManagerTest, WithoutPersistenceTheManagerStaysInItsScene) {
    pf::SceneObject* object = engine.CreateObject("GameManager");
    // The object is inactive while the flag is set, because on an active one the manager would
    // wake inside AddBehaviour with the default value and already be made persistent.
    object->SetActive(false);
    object->AddBehaviour<GameManager>()->dontDestroyOnLoad = false;
    object->SetActive(true);
    EXPECT_FALSE(object->Persistent());
}

TEST_F(GameManagerTest, NoInstanceWithoutAManagerOrAfterItIsDestroyed) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    GameManager& gm = MakeManager();
    engine.DestroyNow(&gm.Owner());
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

// A pointer to the relay method and the exact list of events it must raise.
struct RelayCase {
    const char* name;
    void (GameManager::*relay)();
    Lines raised;
};

TEST_F(GameManagerTest, EachRelayRaisesItsEventsInOrder) {
    const RelayCase cases[] = {
        {"OnHookStartDive", &GameManager::OnHookStartDive, {"HookStartDive"}},
        {"OnHookStartReturn", &GameManager::OnHookStartReturn, {"HookStartReturn"}},
        {"OnHookReachBottom", &GameManager::OnHookReachBottom, {"HookReachedBottom"}},
        {"OnHookCurrentSpeedChanged", &GameManager::OnHookCurrentSpeedChanged, {"HookCurrentSpeedChanged"}},
        {"OnHookReachSurface", &GameManager::OnHookReachSurface, {"HookReachSurface"}},
        {"OnHookReachTop", &GameManager::OnHookReachTop, {"HookReachedTop", "ResultRequested"}},
        {"OnHitObstacle", &GameManager::OnHitObstacle, {"ObstacleHit", "ResultRequested"}},
    };
    GameManager& gm = MakeManager();
    WatchAll(gm);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one manager and journal, so the entries of the previous relay have to go
        // first.
        journal.entries.clear();
        std::invoke(c.relay, gm);
        EXPECT_EQ(journal.entries, c.raised);
    }
}

TEST_F(GameManagerTest, ASurfaceWithoutACarrierIsWorthNothingStoresNothingAndIsStillRaised) {
    // The uneven spacing is deliberate: writing the file again, even with the same total, would
    // change its text and fail the comparison at the end.
    const std::string file = R"( { "PlayerGoldTotal" : 120 } )";
    store.WriteFile(file);
    store.Open();
    GameManager& gm = MakeManager();
    GameAccess::LoadPlayerGold(gm);
    WatchAll(gm);

    gm.OnHookReachSurface();

    EXPECT_EQ(log.Messages(), Lines{"[GameManager] 鱼钩到达水面，本轮金币: 0"});
    EXPECT_TRUE(log.Has(pf::LogLevel::Info, "[GameManager] 鱼钩到达水面，本轮金币: 0"));
    EXPECT_EQ(journal.entries, Lines{"HookReachSurface"});
    EXPECT_EQ(GameAccess::CurrentGold(gm), 0);
    EXPECT_EQ(GameAccess::PlayerGold(gm), 120);
    EXPECT_EQ(store.ReadFile(), file);  // not rewritten
}

TEST_F(GameManagerTest, TheGoldTotalLoadsAsZeroWhenAbsent) {
    store.Open();
    GameManager& gm = MakeManager();
    GameAccess::LoadPlayerGold(gm);
    EXPECT_EQ(GameAccess::PlayerGold(gm), 0);
}

// A null warning means that nothing at all may be logged. The written flag says whether the file
// must hold the new total or stay as it was, byte for byte.
struct GoldCase {
    const char* name;
    int32_t stored;
    int32_t delta;
    int32_t total;
    bool written;
    const char* warning;
};

TEST_F(GameManagerTest, AddingGoldStoresAndFlushesPositiveAmountsAndSaturatesAtTheLargestTotal) {
    // Past the limit, the total stays at the largest value and the rest is reported: 2147483642 +
    // 10 would be 2147483652, so 5 are not counted. At the limit the whole amount is left over,
    // yet the store is still written. Zero and negative amounts change nothing.
    const GoldCase cases[] = {
        {"a round of 35", 120, 35, 155, true, nullptr},
        {"nothing", 120, 0, 120, false, nullptr},
        {"a negative amount", 120, -50, 120, false, nullptr},
        {"up to the largest total", kMostGold - 10, 10, kMostGold, true, nullptr},
        {"past the largest total", kMostGold - 5, 10, kMostGold, true,
         "[GameManager] 玩家金币已达上限 2147483647，超出的 5 未计入"},
        {"at the largest total", kMostGold, kMostGold, kMostGold, true,
         "[GameManager] 玩家金币已达上限 2147483647，超出的 2147483647 未计入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses the same folder as the fixture's store, which this test never opens. The folder is
        // emptied when each case begins and ends, so no total carries over.
        ScopedStore caseStore;
        const std::string file = "{\"PlayerGoldTotal\": " + std::to_string(c.stored) + " }";
        caseStore.WriteFile(file);
        caseStore.Open();
        pf::Engine caseEngine;
        pf::LogCapture caseLog;
        auto& gm = *caseEngine.CreateObject("GameManager")->AddBehaviour<GameManager>();
        GameAccess::LoadPlayerGold(gm);

        GameAccess::AddPlayerGold(gm, c.delta);

        EXPECT_EQ(GameAccess::PlayerGold(gm), c.total);
        if (c.written) {
            // Read as 64 bits, so a stored value beyond the 32-bit range would show as it is and
            // not be cut down to fit.
            EXPECT_EQ(nlohmann::json::parse(caseStore.ReadFile()).at("PlayerGoldTotal").get<int64_t>(), c.total);
        } else {
            EXPECT_EQ(caseStore.ReadFile(), file);
        }
        if (c.warning) {
            EXPECT_EQ(caseLog.Messages(), Lines{c.warning});
            EXPECT_TRUE(caseLog.Has(pf::LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(caseLog.Messages(), Lines{});
        }
    }
}

TEST_F(GameManagerTest, PausingTwiceThenResumingOnceResumes) {
    GameManager& gm = MakeManager();
    gm.PauseGame();
    // Pausing is a state, not a count. If a second pause saved the current time scale for later,
    // it would save 0, and resuming would leave the game stopped.
    gm.PauseGame();
    EXPECT_TRUE(gm.IsPaused());
    EXPECT_EQ(engine.Clock().timeScale, 0.0f);
    gm.ResumeGame();
    EXPECT_FALSE(gm.IsPaused());
    EXPECT_EQ(engine.Clock().timeScale, 1.0f);
}

TEST_F(GameManagerTest, ResumingWithoutAPauseDoesNothing) {
    GameManager& gm = MakeManager();
    // Half speed is neither the paused nor the normal value, so a resume that wrote to the clock
    // without a pause would show.
    engine.Clock().timeScale = 0.5f;
    gm.ResumeGame();
    EXPECT_FALSE(gm.IsPaused());
    EXPECT_EQ(engine.Clock().timeScale, 0.5f);
}

// The display gives its rate as a fraction, so 119.88 Hz arrives as 120000 / 1001.
struct RefreshCase {
    const char* name;
    uint32_t numerator;
    uint32_t denominator;
    int target;
};

TEST(GameManagerFrameRate, TheTargetIsTheRefreshRateRoundedHalfToEvenAndAtLeastSixty) {
    // 60.5 separates the rounding rules: half to even gives 60, half up would give 61, while 61.5
    // goes to 62. Rates below 60 are raised to it, and a zero denominator or a rate too large for
    // an int gives 60 as well.
    const RefreshCase cases[] = {
        {"59.9 Hz", 599, 10, 60},        {"59.5 Hz", 119, 2, 60},    {"60.5 Hz", 121, 2, 60},
        {"61.5 Hz", 123, 2, 62},         {"90 Hz", 90, 1, 90},       {"144 Hz", 144, 1, 144},
        {"119.88 Hz", 120000, 1001, 120}, {"30 Hz", 30, 1, 60},       {"zero denominator", 60, 0, 60},
        {"nothing over nothing", 0, 0, 60}, {"beyond the integer range", 4294967295u, 1, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine per case, so no target or sleep setting is left over from the one before.
        pf::Engine engine;
        engine.Display().refreshRateNumerator = c.numerator;
        engine.Display().refreshRateDenominator = c.denominator;
        GameAccess::UnlockFrameRate();
        EXPECT_EQ(engine.Display().targetFrameRate, c.target);
        EXPECT_EQ(engine.Display().vSyncCount, 0);
        EXPECT_TRUE(engine.Display().neverSleep);
    }
}

TEST(GameManagerFrameRate, RunsAsAStartUpCallWithoutAManager) {
    pf::Engine engine;
    engine.Display().refreshRateNumerator = 90;
    // The rate must be set before this call, which is when it is read. The denominator keeps its
    // default, and the expected 90 relies on that being 1.
    pf::RunStartupCalls();
    EXPECT_EQ(engine.Display().targetFrameRate, 90);
    EXPECT_EQ(engine.Display().vSyncCount, 0);
}

}  // namespace
}  // namespace deepline
