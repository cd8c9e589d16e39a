// The main menu's sound switch on the real start-up scene and menu: it shows the stored "SoundOn"
// (on when nothing is stored), a tap mutes or unmutes the game's sounds, and the choice is in the
// settings file at once, for the next run to find.
#include <gtest/gtest.h>

#include <string>

#include "flow_scene.h"
#include "platform/audio/sounds.h"
#include "platform/core/scene_object.h"
#include "platform/io/settings_store.h"
#include "platform/ui/toggle.h"

namespace deepline {
namespace {

class SoundSwitchTest : public testing_support::FlowScene {
protected:
    SoundSwitchTest() { pf::Sounds::SetCurrent(&sounds); }
    ~SoundSwitchTest() override { pf::Sounds::SetCurrent(nullptr); }

    pf::Toggle* Switch() {
        for (pf::Toggle* toggle : engine.FindObjectsOfType<pf::Toggle>())
            if (toggle->Owner().Name() == "Sound") return toggle;
        return nullptr;
    }

    pf::SilentOutput output;
    pf::Sounds sounds{output, "unused"};
};

TEST_F(SoundSwitchTest, ANewPlayerHearsTheGameAndTurningItOffIsStoredAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NE(Switch(), nullptr);
    EXPECT_TRUE(Switch()->isOn);
    EXPECT_FALSE(sounds.Muted());
    EXPECT_EQ(store.ReadFile().find("SoundOn"), std::string::npos) << "written without a change";

    ASSERT_NO_FATAL_FAILURE(Tap("Sound"));
    EXPECT_FALSE(Switch()->isOn);
    EXPECT_TRUE(sounds.Muted());
    EXPECT_NE(store.ReadFile().find("\"SoundOn\": 0"), std::string::npos) << store.ReadFile();
}

TEST_F(SoundSwitchTest, TheNextRunStartsMutedAndTurningItOnIsStored) {
    pf::SettingsStore::Current()->SetInt("PlayerGoldTotal", 35);
    pf::SettingsStore::Current()->SetInt("SoundOn", 0);  // as the first run left it
    ASSERT_NO_FATAL_FAILURE(Boot());
    EXPECT_TRUE(sounds.Muted()) << "muted from the start, before the menu is touched";
    ASSERT_NE(Switch(), nullptr);
    EXPECT_FALSE(Switch()->isOn);

    ASSERT_NO_FATAL_FAILURE(Tap("Sound"));
    EXPECT_TRUE(Switch()->isOn);
    EXPECT_FALSE(sounds.Muted());
    const std::string file = store.ReadFile();
    EXPECT_NE(file.find("\"SoundOn\": 1"), std::string::npos) << file;
    EXPECT_NE(file.find("\"PlayerGoldTotal\": 35"), std::string::npos) << "the gold total is kept: " << file;
}

}  // namespace
}  // namespace deepline
