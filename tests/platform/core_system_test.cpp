/*
 * Checks that a system created while the systems are being run waits for the next pass and then
 * takes its place by kOrder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pf {
namespace {

std::vector<std::string> g_calls;

struct LateSystem : EngineSystem {
    static constexpr int kOrder = 10;
    void Draw() override { g_calls.push_back("late"); }
};

// Runs after LateSystem's order would place it, and makes LateSystem during its own pass.
struct MakerSystem : EngineSystem {
    static constexpr int kOrder = 20;
    void Draw() override {
        g_calls.push_back("maker");
        // Asking for the system creates it in the first pass. Its order of 10 is below the maker's
        // 20, so from the second pass it draws first.
        Engine::Current().System<LateSystem>();
    }
};

TEST(EngineSystemTest, SystemMadeDuringAPassJoinsInOrderFromTheNextPass) {
    Engine engine;
    g_calls.clear();
    engine.System<MakerSystem>();
    engine.Frame(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"maker"})) << "no system is skipped or run twice";
    g_calls.clear();
    engine.Frame(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late", "maker"}));
}

}  // namespace
}  // namespace pf
