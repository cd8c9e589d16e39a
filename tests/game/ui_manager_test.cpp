// UI manager: panels made from templates and found by name, the three roots and what survives a
// scene load, ordering, and the warnings for names it does not know.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Script/UI/BasePanel.h"
#include "Script/UI/UIManager.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/ui/layout_rect.h"

namespace deepline {
namespace {

// Runs a real UIManager in an in-memory engine and judges it by returned panels, their parents and
// the captured log. Node, PanelTemplate and SceneWith build plain data; the fixture turns it into
// registered scenes and a manager holding templates, and the tests step frames by hand. Tests that
// need the UI roots run a frame before asking for panels, because the manager makes the roots in
// its first frame. The roots and the instance are static members of UIManager, so they are reached
// through the class and change under the tests as scenes load.
pf::TemplateNode Node(const std::string& name) {
    pf::TemplateNode node;
    node.name = name;
    return node;
}

// A panel template: a root with a layout rectangle and a panel, and optionally a marker child.
pf::TemplateRef PanelTemplate(const std::string& name, const std::string& marker = "", bool withPanel = true) {
    auto t = std::make_shared<pf::Template>();
    t->root.name = name;
    t->root.behaviours.push_back(pf::MakeBehaviourRecipe<pf::LayoutRect>("LayoutRect"));
    // Leaving the panel out gives a template that can be instantiated but must then be refused for
    // want of a BasePanel.
    if (withPanel) t->root.behaviours.push_back(pf::MakeBehaviourRecipe<BasePanel>("BasePanel"));
    // The marker is a child that can be searched for in the instance, which tells two templates
    // with the same root name apart.
    if (!marker.empty()) t->root.children.push_back(Node(marker));
    return t;
}

pf::SceneDescription SceneWith(const std::vector<std::string>& rootNames) {
    pf::SceneDescription d;
    for (const std::string& name : rootNames) d.roots.push_back(Node(name));
    return d;
}

// Puts one manager with four templates into the scene "Boot". No frame has run when a test body
// starts, so a test can still change the template list or look at the state before the roots
// exist.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Boot", [] { return SceneWith({}); });
        engine.RegisterScene("MainMenu", [] { return SceneWith({}); });
        // Only this scene has a root of its own, which gives panels a parent that comes and goes
        // with the scene.
        engine.RegisterScene("GamePlay", [] { return SceneWith({"HookPoint"}); });
        // Boot has to be loaded before the manager is created, so that the manager begins in a
        // scene that later loads replace. A failed assertion here also makes GoogleTest skip the
        // test body.
        ASSERT_TRUE(engine.LoadSceneNow("Boot"));
        manager = engine.CreateObject("UIManager")->AddBehaviour<UIManager>();
        // Templates are found by the name of their root node, so these names are the first
        // argument of the panel calls.
        manager->panelTemplates = {PanelTemplate("MainMenu"), PanelTemplate("UI_FishHook"),
                                   PanelTemplate("UI_PlayerGold"), PanelTemplate("UI_Award")};
    }
    void Load(const std::string& scene) {
        // The frame carries the load out, so the new scene is in place when Load returns; zero
        // elapsed time keeps anything timed from advancing.
        engine.LoadScene(scene);
        engine.Frame(0.0f);
    }
    // A null panel gives a null parent, so a failed creation shows up as a failed comparison
    // instead of a crash.
    pf::Transform* ParentOf(BasePanel* panel) const { return panel ? panel->GetTransform().Parent() : nullptr; }

    pf::Engine engine;
    // Members are destroyed in reverse order, so the capture ends before the engine is torn down.
    pf::LogCapture log;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, HidingAPanelThatWasNeverMadeWarnsAndChangesNothing) {
    engine.Frame(0.0f);
    BasePanel* award = manager->GetOrCreatePanel("UI_Award", "结算面板", UIManager::UIRoot_Scene);
    ASSERT_NE(award, nullptr);
    award->Open();

    manager->HidePanel("探照灯面板");
    // Comparing the whole list also proves that creating and opening the award panel logged
    // nothing.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Panel '探照灯面板' not found!"});
    EXPECT_TRUE(award->IsOpen());
    manager->HidePanel("结算面板");
    EXPECT_FALSE(award->IsOpen());
}

// The first argument picks the template and the second is the key in the registry, which also
// becomes the object's name.
TEST_F(UIManagerTest, APanelIsKnownOnlyByItsPanelNameAndMadeOnce) {
    engine.Frame(0.0f);
    BasePanel* gold = manager->GetOrCreatePanel("UI_PlayerGold", "玩家金币", UIManager::UIRoot_Scene);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Owner().Name(), "玩家金币");
    EXPECT_EQ(manager->GetOrCreatePanel("UI_PlayerGold", "玩家金币", UIManager::UIRoot_Scene), gold);
    EXPECT_EQ(manager->GetPanel("UI_PlayerGold"), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Panel 'UI_PlayerGold' not found!"});
    // Neither the repeated request nor the failed look-up may leave a second instance behind.
    EXPECT_EQ(engine.FindObjectsOfType<BasePanel>().size(), 1u);
}

TEST_F(UIManagerTest, AfterTheFirstSceneLoadPanelsAskedForUnderTheSceneRootLiveUnderTheGlobalRoot) {
    engine.Frame(0.0f);  // the manager's first frame makes the roots in "Boot"
    BasePanel* early = manager->GetOrCreatePanel("UI_Award", "结算面板", UIManager::UIRoot_Scene);
    ASSERT_EQ(ParentOf(early), UIManager::UIRoot_Scene);
    // The scene load destroys this panel, which would leave a plain pointer dangling; the handle
    // can still be tested and turns false.
    pf::Handle<BasePanel> earlyHandle(early);

    Load("MainMenu");
    EXPECT_EQ(UIManager::UIRoot_Scene, nullptr) << "the scene root goes with its scene and is not made again";
    EXPECT_FALSE(earlyHandle);
    BasePanel* found = nullptr;
    EXPECT_FALSE(manager->TryGetPanel("结算面板", found)) << "a destroyed panel leaves the registry";

    // UIRoot_Scene is null by now, so this call passes no usable parent and the global root takes
    // its place.
    BasePanel* menu = manager->GetOrCreatePanel("MainMenu", "主菜单", UIManager::UIRoot_Scene);
    ASSERT_NE(UIManager::UIRoot_Global, nullptr);
    EXPECT_EQ(ParentOf(menu), UIManager::UIRoot_Global);

    // The menu panel lives through this load because its parent, the global root, does.
    Load("GamePlay");
    ASSERT_TRUE(manager->TryGetPanel("主菜单", found));
    EXPECT_EQ(found, menu);
    EXPECT_EQ(manager->GetOrCreatePanel("MainMenu", "主菜单", UIManager::UIRoot_Scene), menu);
    EXPECT_EQ(ParentOf(menu), UIManager::UIRoot_Global) << "an existing panel is not moved for a missing root";
    EXPECT_TRUE(manager->Owner().Persistent());
}

TEST_F(UIManagerTest, APanelUnderAHookPointIsMadeAnewWithEachGameplayScene) {
    engine.Frame(0.0f);
    Load("GamePlay");
    pf::Transform* hookPoint = &engine.FindRoot("HookPoint")->GetTransform();
    BasePanel* first = manager->GetOrCreatePanel("UI_FishHook", "UI_FishHook", hookPoint);
    ASSERT_EQ(ParentOf(first), hookPoint);
    pf::Handle<BasePanel> firstHandle(first);

    // MainMenu has no HookPoint, so the old hook point and the panel below it are gone before
    // GamePlay is loaded again.
    Load("MainMenu");
    Load("GamePlay");
    // The handle is asked, not the address compared, since a new panel could be allocated where
    // the old one was.
    EXPECT_FALSE(firstHandle);
    // The hook point must be looked up again: the earlier pointer belongs to the destroyed scene.
    pf::Transform* newHookPoint = &engine.FindRoot("HookPoint")->GetTransform();
    BasePanel* second = manager->GetOrCreatePanel("UI_FishHook", "UI_FishHook", newHookPoint);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ParentOf(second), newHookPoint);
}

TEST_F(UIManagerTest, AFoundPanelMovesToTheParentAskedForKeepingItsLocalPlacement) {
    engine.Frame(0.0f);
    BasePanel* panel = manager->GetOrCreatePanel("UI_Award", "结算面板", UIManager::UIRoot_Scene);
    panel->GetTransform().SetLocalPosition(pf::Vec3(1.0f, 2.0f, 0.0f));
    // The toast root is shifted so that the two ways of reparenting differ. Keeping the world
    // position would change the panel's local x from 1 to make up for the 50; keeping the local
    // placement leaves it at 1.
    static_cast<pf::Transform*>(UIManager::UIRoot_Toast)->SetLocalPosition(pf::Vec3(50.0f, 0.0f, 0.0f));

    EXPECT_EQ(manager->GetOrCreatePanel("UI_Award", "结算面板", UIManager::UIRoot_Toast), panel);
    EXPECT_EQ(ParentOf(panel), UIManager::UIRoot_Toast);
    EXPECT_EQ(panel->GetTransform().LocalPosition(), pf::Vec3(1.0f, 2.0f, 0.0f));
}

// With no frame run there are no roots yet, so the manager's own transform is the fallback parent.
TEST_F(UIManagerTest, BeforeTheFirstFrameAPanelWithoutParentGoesUnderTheManager) {
    BasePanel* panel = manager->CreatePanel("UI_Award", "结算面板");
    EXPECT_EQ(ParentOf(panel), &manager->GetTransform());
}

TEST_F(UIManagerTest, CreationFailuresWarnAndGiveNone) {
    // Replaces the fixture's list before the first frame. The null entry must be skipped without a
    // message, as the single expected line below shows.
    manager->panelTemplates = {PanelTemplate("Loading", "first"), PanelTemplate("Loading", "second"),
                               nullptr, PanelTemplate("Bare", "", false)};
    engine.Frame(0.0f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Duplicate panel template name found: Loading"});
    log.Clear();

    // The template exists, so it is the empty panel name alone that is refused.
    EXPECT_EQ(manager->CreatePanel("Loading", ""), nullptr);
    EXPECT_EQ(manager->CreatePanel("UI_Nowhere", "x"), nullptr);
    EXPECT_EQ(manager->CreatePanel("Bare", "bare"), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Panel name is null or empty!",
                                                        "Panel template 'UI_Nowhere' not found!",
                                                        "Panel template 'Bare' does not have a BasePanel component!"}));
    // Destroyed objects go at the end of a frame, so the child count is right only after this one.
    engine.Frame(0.0f);
    EXPECT_EQ(engine.FindRoot("UIRoot_Global")->GetTransform().ChildCount(), 0u) << "the bare instance is destroyed";

    BasePanel* loading = manager->CreatePanel("Loading", "加载中…", UIManager::UIRoot_Toast);
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->GetTransform().Find("first"), nullptr) << "the first of two same-named templates wins";
}

TEST_F(UIManagerTest, ATemplateWhoseRootDestroysItselfWhileCreatedWarnsAsOneWithoutAPanel) {
    // A second manager on the panel's root removes its own object as soon as it is created.
    auto doomed = std::make_shared<pf::Template>();
    doomed->root.name = "Doomed";
    doomed->root.behaviours.push_back(pf::MakeBehaviourRecipe<UIManager>("UIManager"));
    doomed->root.behaviours.push_back(pf::MakeBehaviourRecipe<pf::LayoutRect>("LayoutRect"));
    doomed->root.behaviours.push_back(pf::MakeBehaviourRecipe<BasePanel>("BasePanel"));
    manager->panelTemplates.push_back(doomed);
    engine.Frame(0.0f);
    log.Clear();

    EXPECT_EQ(manager->CreatePanel("Doomed", "注定"), nullptr);
    // The template does list a BasePanel, but its object is gone by the time the panel is looked
    // for, so the warning is the same as for a template without one.
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Panel template 'Doomed' does not have a BasePanel component!"});
    engine.Frame(0.0f);
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_NE(manager->CreatePanel("UI_Award", "结算面板"), nullptr) << "the game goes on";
}

TEST_F(UIManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
    // The object is destroyed inside AddBehaviour, so it is held by a handle and the returned
    // behaviour is ignored. No frame is run before the check: the removal is immediate.
    pf::Handle<pf::SceneObject> copy(engine.CreateObject("UIManager copy"));
    copy->AddBehaviour<UIManager>();
    EXPECT_FALSE(copy);
    EXPECT_EQ(UIManager::Instance(), manager);
}

TEST(UIManagerStartUp, APanelCreatedBeforeTheManagerFindsItAndTheManagerStillOutlivesTheScene) {
    // The fixture would already have a manager, so this test builds its own engine.
    pf::Engine engine;
    engine.RegisterScene("Start", [] {
        pf::SceneDescription d;
        // The panel is listed ahead of the manager on purpose, so that it has to register before
        // the manager's own turn comes.
        d.roots.push_back(Node("Panel"));
        d.roots.back().behaviours.push_back(pf::MakeBehaviourRecipe<BasePanel>("BasePanel"));
        d.roots.push_back(Node("Managers"));
        d.roots.back().behaviours.push_back(pf::MakeBehaviourRecipe<UIManager>("UIManager"));
        return d;
    });
    engine.RegisterScene("Next", [] { return SceneWith({}); });
    ASSERT_TRUE(engine.LoadSceneNow("Start"));
    pf::Handle<UIManager> manager(engine.FindObjectOfType<UIManager>());
    BasePanel* found = nullptr;
    EXPECT_TRUE(manager->TryGetPanel("Panel", found)) << "registered with the manager of its own scene";
    // A count of one shows that registration used the scene's manager and did not add another.
    EXPECT_EQ(engine.FindObjectsOfType<UIManager>().size(), 1u);

    engine.LoadScene("Next");
    engine.Frame(0.0f);
    EXPECT_TRUE(manager);
}

// Starting from A B C D, the calls give B C D A, then A B C D again, then B C A D, so A stands at
// index 3, 0 and 2.
TEST_F(UIManagerTest, OrderingMovesAPanelAmongItsSiblings) {
    engine.Frame(0.0f);
    const std::vector<std::string> names = {"A", "B", "C", "D"};
    for (const std::string& name : names) manager->CreatePanel("UI_Award", name);
    pf::Transform& a = manager->GetPanel("A")->GetTransform();

    manager->BringPanelToFront("A");
    EXPECT_EQ(a.SiblingIndex(), 3);
    manager->SendPanelToBack("A");
    EXPECT_EQ(a.SiblingIndex(), 0);
    manager->SetPanelSortingOrder("A", 2);
    EXPECT_EQ(a.SiblingIndex(), 2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UIManagerTest, ADestroyedPanelsLateTeardownLeavesItsSuccessorRegistered) {
    engine.Frame(0.0f);
    BasePanel* old = manager->CreatePanel("UI_Award", "结算面板");
    manager->DestroyPanel("结算面板");
    BasePanel* found = nullptr;
    EXPECT_FALSE(manager->TryGetPanel("结算面板", found)) << "the entry goes at once";
    EXPECT_TRUE(pf::Handle<BasePanel>(old)) << "the object goes at the end of the frame";

    // The old panel is still alive here, so for the rest of the frame two panels share one name.
    BasePanel* successor = manager->CreatePanel("UI_Award", "结算面板");
    // The old panel is torn down in this frame. Removing its entry by name alone would drop the
    // successor's.
    engine.Frame(0.0f);
    ASSERT_TRUE(manager->TryGetPanel("结算面板", found));
    EXPECT_EQ(found, successor);
}

}  // namespace
}  // namespace deepline
