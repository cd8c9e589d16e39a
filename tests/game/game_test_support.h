#pragma once
// Shared pieces of the game tests: an engine per test, captured log lines, a settings store in
// a fresh folder, and a way into the game manager's private steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Script/GamePlay/GameManager.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/io/settings_store.h"

namespace deepline {

// Reaches the manager's private steps, which in the game only the round flow calls.
struct GameManagerTestAccess {
    static void LoadPlayerGold(GameManager& gm) { gm.LoadPlayerGold(); }
    static void AddPlayerGold(GameManager& gm, int32_t delta) {
        gm.m_CurrentGold = delta;
        gm.SaveRound();
    }
    static int32_t PlayerGold(const GameManager& gm) { return gm.m_PlayerGold; }
    static int32_t CurrentGold(const GameManager& gm) { return gm.m_CurrentGold; }
    static void UnlockFrameRate() { GameManager::UnlockFrameRate(); }
};

namespace testing_support {

// A settings store in its own temporary folder, made current for its lifetime.
class ScopedStore {
public:
    ScopedStore() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("deepline-game-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
    }
    ~ScopedStore() {
        pf::SettingsStore::SetCurrent(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Writes the settings file as given, before the store opens it.
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(dir_);
        std::ofstream(FilePath(), std::ios::binary) << text;
    }
    pf::SettingsStore& Open() {
        store_ = std::make_unique<pf::SettingsStore>(dir_);
        EXPECT_TRUE(store_->Open()) << store_->Error();
        pf::SettingsStore::SetCurrent(store_.get());
        return *store_;
    }
    std::string ReadFile() const {
        std::ifstream in(FilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path FilePath() const { return dir_ / "settings.json"; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<pf::SettingsStore> store_;
};

// Records which of a set of events were raised, in order.
class EventJournal {
public:
    template <class Event>
    void Watch(Event& event, std::string name) {
        event.Subscribe([this, name] { entries.push_back(name); });
    }
    std::vector<std::string> entries;
};

}  // namespace testing_support
}  // namespace deepline
