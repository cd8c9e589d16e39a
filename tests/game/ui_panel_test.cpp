// Panel base: controls found by name (first name wins), their callbacks, the text look-ups and
// their warnings, and registration with the UI manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Script/UI/BasePanel.h"
#include "Script/UI/UIManager.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/visibility_group.h"

namespace deepline {
namespace {

// A panel that records what reaches it and lets the test see its maps.
class ProbePanel : public BasePanel {
public:
    // One entry per OnClick call in order of arrival, so a callback attached twice shows up as a
    // repeated name.
    std::vector<std::string> clicks;
    std::vector<std::pair<std::string, bool>> changes;
    // Filled together with clicks, so the same index describes the same click.
    std::vector<bool> openAtClick;

    // The control a map holds under a name, by the map's kind.
    pf::Behaviour* Held(const std::string& kind, const std::string& name) const {
        // The maps belong to BasePanel and are open to this class only because it derives from it.
        // The kind strings must match those of EveryKind; an unknown kind gives null, just like a
        // missing name.
        if (kind == "button") return Get(buttons, name);
        if (kind == "input field") return Get(inputFields, name);
        if (kind == "text") return Get(textElements, name);
        if (kind == "legacy text") return Get(legacyTextElements, name);
        if (kind == "toggle") return Get(toggles, name);
        if (kind == "slider") return Get(sliders, name);
        if (kind == "scroll view") return Get(scrollRects, name);
        if (kind == "image") return Get(images, name);
        return nullptr;
    }

protected:
    void OnClick(const std::string& btnName) override {
        clicks.push_back(btnName);
        // The state is taken inside the callback because a click on the close button changes it
        // afterwards.
        openAtClick.push_back(isOpen);
    }
    void OnValueChanged(const std::string& toggleName, bool value) override { changes.emplace_back(toggleName, value); }

private:
    template <class Map>
    static pf::Behaviour* Get(const Map& map, const std::string& name) {
        // Uses find because the map is const and a look-up must not add an entry; a missing name
        // gives null.
        auto it = map.find(name);
        return it == map.end() ? nullptr : it->second.Get();
    }
};

class PanelTest : public ::testing::Test {
protected:
    // New children go after earlier ones, so the order of the calls in a test sets the hierarchy
    // order that decides which name comes first.
    pf::SceneObject* Child(const std::string& name, pf::SceneObject* parent) {
        return engine.CreateObject(name, &parent->GetTransform());
    }
    // The panel goes on last: its creation collects what is already there.
    ProbePanel* MakePanel() { return root->AddBehaviour<ProbePanel>(); }
    bool Warned(const std::string& message) const { return log.Has(pf::LogLevel::Warning, message); }

    pf::Engine engine;
    pf::LogCapture log;
    // The initialiser uses the engine, so this member has to stay declared below it.
    pf::SceneObject* root = engine.CreateObject("Panel");
};

// Pairs a kind's name, as ProbePanel::Held understands it, with the way to put such a control on
// an object.
struct ControlKind {
    std::string kind;
    std::function<pf::Behaviour*(pf::SceneObject&)> add;
};

std::vector<ControlKind> EveryKind() {
    return {
        {"button", [](pf::SceneObject& o) { return o.AddBehaviour<pf::Button>(); }},
        {"input field", [](pf::SceneObject& o) { return o.AddBehaviour<pf::InputField>(); }},
        {"text", [](pf::SceneObject& o) { return o.AddBehaviour<pf::TextLabel>(); }},
        {"legacy text", [](pf::SceneObject& o) { return o.AddBehaviour<pf::LegacyTextLabel>(); }},
        {"toggle", [](pf::SceneObject& o) { return o.AddBehaviour<pf::Toggle>(); }},
        {"slider", [](pf::SceneObject& o) { return o.AddBehaviour<pf::Slider>(); }},
        {"scroll view", [](pf::SceneObject& o) { return o.AddBehaviour<pf::ScrollView>(); }},
        {"image", [](pf::SceneObject& o) { return o.AddBehaviour<pf::Image>(); }},
    };
}

TEST_F(PanelTest, EveryMapKeepsTheFirstControlOfANameInHierarchyOrderInactiveOnesIncluded) {
    // Panel > Group (inactive) > Quit, then Panel > Quit: the nested one comes first.
    pf::SceneObject* group = Child("Group", root);
    pf::SceneObject* nested = Child("Quit", group);
    pf::SceneObject* later = Child("Quit", root);
    std::vector<std::pair<pf::Behaviour*, pf::Behaviour*>> made;
    // Both objects get all eight kinds, so each map has two candidates named "Quit" to choose
    // from.
    for (const ControlKind& k : EveryKind()) made.emplace_back(k.add(*nested), k.add(*later));
    // Done before the panel is made, so collection has to look into inactive branches to find the
    // nested controls.
    group->SetActive(false);
    ProbePanel* panel = MakePanel();

    // The list comes back in the same order as before, so index i here matches entry i of the
    // controls made above.
    const std::vector<ControlKind> kinds = EveryKind();
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].kind == "legacy text") continue;  // the text label of the same name shadows it
        EXPECT_EQ(panel->Held(kinds[i].kind, "Quit"), made[i].first) << kinds[i].kind;
    }
    EXPECT_EQ(panel->Held("legacy text", "Quit"), nullptr) << "a text label already holds the name";
}

TEST_F(PanelTest, OnlyTheFirstButtonOfANameReachesOnClick) {
    // Row comes before the second Quit, so the deeper button is met first although it is lower in
    // the tree.
    pf::Button* first = Child("Quit", Child("Row", root))->AddBehaviour<pf::Button>();
    pf::Button* second = Child("Quit", root)->AddBehaviour<pf::Button>();
    ProbePanel* panel = MakePanel();

    second->Click();
    EXPECT_TRUE(panel->clicks.empty());
    first->Click();
    EXPECT_EQ(panel->clicks, std::vector<std::string>{"Quit"});
    // The second button gets no handler at all, so its clicks are not merely filtered out later.
    EXPECT_EQ(second->onClick.HandlerCount(), 0u);
}

TEST_F(PanelTest, RepeatedCollectionLeavesOneCallbackPerControlAndKeepsTheGamesOwn) {
    pf::Button* start = Child("Start", root)->AddBehaviour<pf::Button>();
    pf::Button* close = Child(BasePanel::kCloseButtonName, root)->AddBehaviour<pf::Button>();
    pf::Toggle* sound = Child("Sound", root)->AddBehaviour<pf::Toggle>();
    ProbePanel* panel = MakePanel();
    int gameClicks = 0;
    // Added after the first collection, which ran when the panel was created, so the two
    // collections below could wipe it.
    panel->SetButtonOnClick("Start", [&] { ++gameClicks; });

    panel->RefreshUIComponents();
    panel->CollectUIComponents();
    // The panel has to be open for the close button to have a visible effect at the end.
    panel->Open();

    start->Click();
    sound->SetIsOn(true);
    close->Click();
    // One entry per click after three collections: the panel's own handler is replaced or kept,
    // not stacked.
    EXPECT_EQ(panel->clicks, (std::vector<std::string>{"Start", "关闭"}));
    EXPECT_EQ(panel->changes, (std::vector<std::pair<std::string, bool>>{{"Sound", true}}));
    EXPECT_EQ(gameClicks, 1) << "a callback the game added survives the new collection";
    EXPECT_EQ(close->onClick.HandlerCount(), 2u) << "one OnClick, one close";
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(PanelTest, PressAndReleaseCallbacksAreAppendedOnOnePointerTrigger) {
    pf::SceneObject* reel = Child("Reel", root);
    // Press and release look the name up among the buttons, so the object needs one; the pointer
    // trigger is left for the panel to add.
    reel->AddBehaviour<pf::Button>();
    ProbePanel* panel = MakePanel();
    std::vector<std::string> calls;
    panel->SetButtonOnPress("Reel", [&] { calls.push_back("press 1"); });
    panel->SetButtonOnPress("Reel", [&] { calls.push_back("press 2"); });
    panel->SetButtonOnRelease("Reel", [&] { calls.push_back("release"); });
    // A null callback is accepted and still makes an entry, giving two for press and two for
    // release.
    panel->SetButtonOnRelease("Reel", nullptr);

    pf::PointerTrigger* trigger = reel->GetBehaviour<pf::PointerTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Entries().size(), 4u) << "every call adds an entry, even without a callback";
    trigger->Fire(pf::PointerTriggerKind::PointerDown);
    // Reaches the entry without a callback too, which must be passed over without an error.
    trigger->Fire(pf::PointerTriggerKind::PointerUp);
    EXPECT_EQ(calls, (std::vector<std::string>{"press 1", "press 2", "release"}));
}

TEST_F(PanelTest, TheCloseButtonReportsItsClickBeforeClosing) {
    pf::Button* close = Child(BasePanel::kCloseButtonName, root)->AddBehaviour<pf::Button>();
    ProbePanel* panel = MakePanel();
    // A new panel starts closed, so one toggle opens it.
    panel->Toggle();
    ASSERT_TRUE(panel->IsVisible());

    close->Click();
    // True means that OnClick ran while the panel was still open, so a panel can read its own
    // state there before it closes.
    EXPECT_EQ(panel->openAtClick, std::vector<bool>{true});
    EXPECT_FALSE(panel->IsOpen());
    // Closing works through the visibility group: the panel turns fully transparent and stops
    // taking input, while its object stays active.
    const pf::VisibilityGroup& group = *panel->canvasGroup;
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksPointer);
    EXPECT_TRUE(root->ActiveSelf()) << "closing never deactivates";
}

TEST_F(PanelTest, ANameHeldOnlyByALegacyLabelFailsGetTextButServesTheOtherTextCalls) {
    pf::SceneObject* goldObject = Child("Gold", root);
    pf::LegacyTextLabel* gold = goldObject->AddBehaviour<pf::LegacyTextLabel>();
    ProbePanel* panel = MakePanel();

    // GetText promises a text label, so a legacy one counts as missing. It logs two lines: a hint
    // that the name belongs to a legacy label, then the usual not-found warning.
    EXPECT_EQ(panel->GetText("Gold"), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Gold 是一个旧版Text组件，建议使用GlyphLabel替换",
                                                        "未找到名为 Gold 的文本组件"}));
    // Cleared so that the empty log at the end speaks only for the calls that accept either kind
    // of label.
    log.Clear();

    panel->SetText("Gold", "Gold: 35");
    panel->SetTextColor("Gold", pf::Color{1.0f, 0.8f, 0.2f, 1.0f});
    EXPECT_EQ(gold->text, "Gold: 35");
    EXPECT_EQ(gold->color, (pf::Color{1.0f, 0.8f, 0.2f, 1.0f}));
    EXPECT_EQ(panel->GetTextContent("Gold"), "Gold: 35");
    EXPECT_EQ(panel->GetTextComponent("Gold"), gold);
    EXPECT_EQ(panel->GetText_Legacy("Gold"), gold);
    // Visibility of a single text is switched on its object, unlike that of a whole panel.
    panel->SetTextVisible("Gold", false);
    EXPECT_FALSE(goldObject->ActiveSelf());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PanelTest, ATextLabelShadowsALegacyLabelOfTheSameName) {
    pf::TextLabel* label = Child("Gold", root)->AddBehaviour<pf::TextLabel>();
    Child("Gold", root)->AddBehaviour<pf::LegacyTextLabel>();
    ProbePanel* panel = MakePanel();

    EXPECT_EQ(panel->GetText("Gold"), label);
    EXPECT_EQ(panel->GetText_Legacy("Gold"), nullptr);
    // The single line comes from GetText_Legacy, as GetText found its label. The legacy label
    // never entered its map, so it cannot be reached by name.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"未找到名为 Gold 的文本组件"});
}

TEST_F(PanelTest, MissingNamesWarnForTheirKindAndGiveTheEmptyValue) {
    ProbePanel* panel = MakePanel();
    struct Case {
        std::function<void()> call;
        std::string warning;  // empty: no line at all
    };
    // The lambdas capture the panel by reference and therefore may run only while this test does.
    // GetTextContent is the one call here that stays silent on a missing name.
    const std::vector<Case> cases = {
        {[&] { EXPECT_EQ(panel->GetButton("Nope"), nullptr); }, "未找到名为 Nope 的按钮"},
        {[&] { panel->SetButtonOnPress("Nope", [] {}); }, "未找到名为 Nope 的按钮"},
        {[&] { EXPECT_EQ(panel->GetInputFieldText("Nope"), ""); }, "未找到名为 Nope 的输入框"},
        {[&] { panel->SetText("Nope", "x"); }, "未找到名为 Nope 的文本组件"},
        {[&] { EXPECT_EQ(panel->GetTextContent("Nope"), ""); }, ""},
        {[&] { EXPECT_FALSE(panel->GetToggleIsOn("Nope")); }, "未找到名为 Nope 的Toggle"},
        {[&] { EXPECT_EQ(panel->GetSliderValue("Nope"), 0.0f); }, "未找到名为 Nope 的Slider"},
        {[&] { panel->SetUIVisible("Nope", false); }, "未找到名为 Nope 的UI组件"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case starts from an empty log, so a line from one cannot satisfy or spoil the next.
        log.Clear();
        cases[i].call();
        // An empty warning must become an empty list; a list holding one empty string would not
        // match a silent call.
        const std::vector<std::string> expected =
            cases[i].warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{cases[i].warning};
        EXPECT_EQ(log.Messages(), expected) << "case " << i;
    }
}

TEST_F(PanelTest, SetUIVisibleActsOnTheButtonBeforeAnImageOfTheSameName) {
    // The image is created first, so hierarchy order would favour it. Only a search that goes by
    // kind, buttons before images, hides the button instead.
    pf::SceneObject* image = Child("Icon", root);
    image->AddBehaviour<pf::Image>();
    pf::SceneObject* button = Child("Icon", root);
    button->AddBehaviour<pf::Button>();
    ProbePanel* panel = MakePanel();

    panel->SetUIVisible("Icon", false);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(image->ActiveSelf());
}

TEST_F(PanelTest, APanelRegistersUnderItsNameAndLeavesTheRegistryWhenDestroyed) {
    ProbePanel* panel = MakePanel();
    ASSERT_TRUE(UIManager::HasInstance()) << "registration makes a manager when there is none";
    EXPECT_NE(engine.FindRoot("UIManager"), nullptr);
    BasePanel* found = nullptr;
    // "Panel" is the name the fixture gave the root object; the panel registers under that without
    // being told a name.
    EXPECT_TRUE(UIManager::Instance()->TryGetPanel("Panel", found));
    EXPECT_EQ(found, panel);
    EXPECT_NE(panel->canvasGroup.Get(), nullptr) << "a panel always has a visibility group";

    // DestroyNow takes effect without a frame, so the registry can be asked at once. The panel
    // pointer is dangling from here on, while the manager lives on under its own root.
    engine.DestroyNow(root);
    EXPECT_FALSE(UIManager::Instance()->TryGetPanel("Panel", found));
}

}  // namespace
}  // namespace deepline
