/*
 * Exercises the object tree and the transforms of an Engine: behaviour lookups up and down the
 * hierarchy, child search and sibling order, weak handles, reparenting and world values read after
 * changes. The tests build their own Engine and use raw pointers into it, which are good only
 * until the engine destroys the object. Lookup tests share the Tree layout, whose numbered markers
 * turn a result into a list of ids, so one comparison checks both membership and order. The one
 * test that reads the journal must clear it first, because that list is shared by the whole
 * program.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core_test_support.h"

namespace pf {
namespace {

using testing::Recorder;

class Marker : public Behaviour {
public:
    // Tree hands out 1 to 4, so a 0 in a result means a marker that nobody numbered.
    int id = 0;
};

// root
//   a (Marker 1)
//     a1 (inactive, Marker 2)
//       a2 (Marker 4: active itself, inactive in the hierarchy)
//   b (Marker 3)
struct Tree {
    // The order of creation matters: a comes before b under root, and the expected id lists rest
    // on that sibling order. The engine holds the objects, so a Tree must not be used after its
    // engine is gone.
    explicit Tree(Engine& e) {
        root = e.CreateObject("root");
        a = e.CreateObject("a", &root->GetTransform());
        a1 = e.CreateObject("a1", &a->GetTransform());
        a2 = e.CreateObject("a2", &a1->GetTransform());
        b = e.CreateObject("b", &root->GetTransform());
        a->AddBehaviour<Marker>()->id = 1;
        a1->AddBehaviour<Marker>()->id = 2;
        b->AddBehaviour<Marker>()->id = 3;
        // Added last although a2 stands before b in the tree. Order of adding would give 1, 2, 3,
        // 4 and hierarchy order gives 1, 2, 4, 3, so the tests can tell the two apart.
        a2->AddBehaviour<Marker>()->id = 4;
        // Switched off only after the markers are attached, so a2's marker was added while its
        // whole chain was still active.
        a1->SetActive(false);
    }
    SceneObject *root, *a, *a1, *a2, *b;
};

// Keeps the order of the lookup. The entries are dereferenced unchecked, so they must not be null.
std::vector<int> Ids(const std::vector<Marker*>& markers) {
    std::vector<int> out;
    for (auto* m : markers) out.push_back(m->id);
    return out;
}

TEST(HierarchyTest, DescendantLookupsGoInHierarchyOrderAndSkipInactiveUnlessAsked) {
    Engine engine;
    Tree t(engine);
    // Marker 2 is left out because a1 is off, and marker 4 because a2 hangs below a1, although a2
    // itself was never switched off.
    EXPECT_EQ(Ids(t.root->GetBehavioursInChildren<Marker>()), (std::vector<int>{1, 3}));
    // The walk goes depth first: all of a's branch (1, 2, 4) comes before its sibling b (3).
    EXPECT_EQ(Ids(t.root->GetBehavioursInChildren<Marker>(true)), (std::vector<int>{1, 2, 4, 3}));
    EXPECT_TRUE(t.a2->GetBehavioursInChildren<Marker>().empty()) << "a walk from below an inactive object";
    // The search upwards begins at the object itself. By default the inactive a1 is passed over
    // and a's marker 1 answers; with true, a1's own marker 2 does.
    EXPECT_EQ(t.a1->GetBehaviourInParent<Marker>()->id, 1) << "the inactive object itself is skipped";
    EXPECT_EQ(t.a1->GetBehaviourInParent<Marker>(true)->id, 2);
    EXPECT_EQ(engine.FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(Ids(engine.FindObjectsOfType<Marker>()), (std::vector<int>{1, 3}));
    EXPECT_EQ(Ids(engine.FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 4, 3}));
}

// Each N gives a distinct behaviour type, which is a cheap way to get ten types to ask about.
template <int N>
class Kind : public Behaviour {};

// More types asked about than the object remembers answers for: every answer stays right, old
// ones made room for and asked again, and a remembered "none" is forgotten when one is added.
TEST(HierarchyTest, LookupsOfManyTypesStayRightAfterOldAnswersMakeRoom) {
    Engine engine;
    SceneObject* o = engine.CreateObject("o");
    Kind<0>* zero = o->AddBehaviour<Kind<0>>();
    Kind<5>* five = o->AddBehaviour<Kind<5>>();
    Kind<9>* nine = nullptr;
    // Captures by reference, so the expectation for Kind<9> follows when nine is assigned further
    // down.
    const auto askAll = [&] {
        EXPECT_EQ(o->GetBehaviour<Kind<0>>(), zero);
        EXPECT_EQ(o->GetBehaviour<Kind<1>>(), nullptr);
        EXPECT_EQ(o->GetBehaviour<Kind<2>>(), nullptr);
        EXPECT_EQ(o->GetBehaviour<Kind<3>>(), nullptr);
        EXPECT_EQ(o->GetBehaviour<Kind<4>>(), nullptr);
        EXPECT_EQ(o->GetBehaviour<Kind<5>>(), five);
        EXPECT_EQ(o->GetBehaviour<Kind<6>>(), nullptr);
        EXPECT_EQ(o->GetBehaviour<Kind<7>>(), nullptr);
        EXPECT_EQ(o->GetBehaviour<Kind<8>>(), nullptr);
        EXPECT_EQ(o->GetBehaviour<Kind<9>>(), nine);
    };
    askAll();
    // The second round asks for the early types again after ten different ones have gone by, when
    // their answers may have been pushed out.
    askAll();
    // Kind<9> was the last type asked about and the answer was none, so a stale remembered answer
    // would show up in the round that follows.
    nine = o->AddBehaviour<Kind<9>>();
    askAll();
}

TEST(HierarchyTest, ChildByNameOrPathAndSiblingIndex) {
    Engine engine;
    Tree t(engine);
    Transform& root = t.root->GetTransform();
    EXPECT_EQ(root.Find("b"), &t.b->GetTransform());
    // A slash steps down one level per name, so a1 is reached through a, while the bare name a1 is
    // not found from root.
    EXPECT_EQ(root.Find("a/a1"), &t.a1->GetTransform());
    EXPECT_EQ(root.Find("a/missing"), nullptr);
    EXPECT_EQ(root.Find("a1"), nullptr) << "a bare name looks at direct children only";

    EXPECT_EQ(t.b->GetTransform().SiblingIndex(), 1);
    t.b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &t.b->GetTransform());
    t.b->GetTransform().SetAsLastSibling();
    EXPECT_EQ(root.Child(1), &t.b->GetTransform());
    // An index below zero is clamped: b stands last, at 1, and ends at 0.
    t.b->GetTransform().SetSiblingIndex(-5);
    EXPECT_EQ(t.b->GetTransform().SiblingIndex(), 0);
}

TEST(HierarchyTest, WeakHandlesReadNoneAfterDestroyEvenWhenTheSlotIsReused) {
    Engine engine;
    SceneObject* o = engine.CreateObject("o");
    Marker* m = o->AddBehaviour<Marker>();
    // Both handles are taken while their targets live. After the destroy o and m dangle, and only
    // the handles may still be asked.
    Handle<SceneObject> ho(o);
    Handle<Marker> hm(m);
    engine.DestroyNow(o);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hm);
    SceneObject* reused = engine.CreateObject("reused");
    reused->AddBehaviour<Marker>();
    EXPECT_FALSE(ho) << "a new object in the same slot is not the old one";
    EXPECT_FALSE(hm);
}

TEST(HierarchyTest, DestroyingOneBehaviourLeavesItsObject) {
    Engine engine;
    SceneObject* o = engine.CreateObject("o");
    Marker* m = o->AddBehaviour<Marker>();
    engine.Destroy(m);
    // Destroy waits for the end of the frame, so a frame has to run before the marker is gone; one
    // of zero length is enough.
    engine.Frame(0.0f);
    EXPECT_EQ(o->GetBehaviour<Marker>(), nullptr);
    EXPECT_TRUE(Handle<SceneObject>(o));
}

TEST(TransformTest, SetParentKeepsOrMovesTheWorldPosition) {
    Engine engine;
    SceneObject* parent = engine.CreateObject("parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    SceneObject* child = engine.CreateObject("child");
    child->GetTransform().SetLocalPosition({4, 2, 0});

    // With true the world place is kept and the local values are worked out from the parent at x
    // 10 with scale 2: (4 - 10) / 2 = -3 and 2 / 2 = 1.
    child->GetTransform().SetParent(&parent->GetTransform(), true);
    EXPECT_EQ(child->GetTransform().Position(), Vec3(4, 2, 0));
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(-3, 1, 0));
    EXPECT_EQ(child->GetTransform().LossyScale(), Vec3(1, 1, 1));

    child->GetTransform().SetParent(nullptr, true);
    // With false the local values are kept and the world place moves: 10 + 2 * 4 = 18 and 2 * 2 =
    // 4. The detach before it restored the local position (4, 2, 0).
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vec3(4, 2, 0));
    EXPECT_EQ(child->GetTransform().Position(), Vec3(18, 4, 0));
}

TEST(TransformTest, WorldPointInAnotherTransformsSpaceAndRotatedVectors) {
    Engine engine;
    SceneObject* o = engine.CreateObject("o");
    Transform& t = o->GetTransform();
    t.SetLocalPosition({1, 1, 0});
    t.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    // The point lies (0, 2, 0) away from the origin of t; undoing the quarter turn makes that (2,
    // 0, 0).
    const Vec3 local = t.InverseTransformPoint({1, 3, 0});
    EXPECT_NEAR(local.x, 2.0f, 1e-5f);
    EXPECT_NEAR(local.y, 0.0f, 1e-5f);
    // A direction is only turned. The position (1, 1, 0) must not shift it, so the x axis becomes
    // the y axis.
    const Vec3 r = RotateVector(t.Rotation(), {1, 0, 0});
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, 1.0f, 1e-5f);
}

TEST(TransformTest, WorldValuesReadEarlierFollowEveryChangeUpTheChain) {
    Engine engine;
    Transform& top = engine.CreateObject("top")->GetTransform();
    Transform& mid = engine.CreateObject("mid", &top)->GetTransform();
    Transform& leaf = engine.CreateObject("leaf", &mid)->GetTransform();
    Transform& other = engine.CreateObject("other")->GetTransform();
    leaf.SetLocalPosition({1, 0, 0});
    other.SetLocalPosition({0, 100, 0});
    // Each change comes after the world values were read (and so remembered) once more.
    struct Step {
        const char* change;
        std::function<void()> apply;
        // World position expected of the leaf after this change and all those before it, as the
        // steps build on each other.
        Vec3 position;
        Vec3 scale;
    };
    // The leaf sits at local x 1 under mid. Top at 10 gives 11, mid's scale of 2 gives 12, and the
    // quarter turn swings the offset of 2 into y, giving (10, 2, 0). Under other at y 100, mid
    // keeps its world place with local y -100, so other at 50 puts mid at -50 and the leaf at -48;
    // without a parent mid is at -100 and the leaf at -98.
    const std::vector<Step> steps = {
        {"top moves", [&] { top.SetLocalPosition({10, 0, 0}); }, {11, 0, 0}, {1, 1, 1}},
        {"mid scales", [&] { mid.SetLocalScale({2, 2, 1}); }, {12, 0, 0}, {2, 2, 1}},
        {"top turns", [&] { top.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1))); }, {10, 2, 0}, {2, 2, 1}},
        {"mid placed in the world", [&] { mid.SetPosition({0, 0, 0}); }, {0, 2, 0}, {2, 2, 1}},
        {"mid moves under other, keeping its world place", [&] { mid.SetParent(&other, true); }, {0, 2, 0}, {2, 2, 1}},
        {"other moves", [&] { other.SetPosition({0, 50, 0}); }, {0, -48, 0}, {2, 2, 1}},
        {"leaf turns the world way", [&] { leaf.SetRotation(Quat(1, 0, 0, 0)); }, {0, -48, 0}, {2, 2, 1}},
        {"mid goes to the top of its scene, keeping its local values",
         [&] { mid.SetParent(nullptr, false); }, {0, -98, 0}, {2, 2, 1}},
        {"mid moves and is read before the leaf",
         [&] {
             // Reading mid brings its own world values up to date before the leaf is read. A leaf
             // that only looked whether its parent was still out of date would miss this move.
             mid.SetPosition({5, 5, 0});
             (void)mid.Position();
         },
         {5, 7, 0},
         {2, 2, 1}},
        {"mid moves, is read, and moves again",
         [&] {
             mid.SetPosition({1, 1, 0});
             (void)mid.Position();
             // The leaf is not read between the two moves, so it has to go straight to the last
             // one: y is 6 + 2 = 8.
             mid.SetPosition({6, 6, 0});
         },
         {6, 8, 0},
         {2, 2, 1}},
    };
    for (const Step& step : steps) {
        (void)leaf.Position();
        (void)leaf.LossyScale();
        step.apply();
        // Read before anything composes the moved chain: the loose sphere holds the exact one.
        const Transform::Sphere loose = leaf.LooseBoundingSphere(0.5f);
        const Transform::Sphere exact = leaf.BoundingSphere(0.5f);
        // One sphere lies inside another when the distance of the centres plus the inner radius is
        // at most the outer radius; the small term allows for float rounding.
        EXPECT_LE(glm::distance(loose.centre, exact.centre) + exact.radius, loose.radius + 1e-4f) << step.change;
        const Vec3 at = leaf.Position();
        EXPECT_NEAR(glm::distance(exact.centre, at), 0.0f, 1e-4f) << step.change;
        EXPECT_NEAR(at.x, step.position.x, 1e-4f) << step.change;
        EXPECT_NEAR(at.y, step.position.y, 1e-4f) << step.change;
        EXPECT_EQ(leaf.LossyScale(), step.scale) << step.change;
        // Going out and back must return the same point, which fails if the two directions work
        // from world values of different age.
        const Vec3 back = leaf.InverseTransformPoint(leaf.TransformPoint({3, 4, 0}));
        EXPECT_NEAR(back.x, 3.0f, 1e-4f) << step.change;
        EXPECT_NEAR(back.y, 4.0f, 1e-4f) << step.change;
    }
}

TEST(TransformTest, ParentingUnderAnInactiveParentDisablesAndBack) {
    Engine engine;
    testing::Journal().clear();
    SceneObject* off = engine.CreateObject("off");
    off->SetActive(false);
    SceneObject* o = engine.CreateObject("o");
    o->AddBehaviour<Recorder>();
    o->GetTransform().SetParent(&off->GetTransform());
    o->GetTransform().SetParent(nullptr);
    // Create appears once only: changing the parent of an existing behaviour switches it off and
    // on again but does not create it anew.
    EXPECT_EQ(testing::Journal(), (std::vector<std::string>{"r:create", "r:enable", "r:disable", "r:enable"}));
}

}  // namespace
}  // namespace pf

namespace pf {
namespace {

TEST(HierarchyTest, AHandleKeptFromAnEarlierEngineNamesNothingInALaterOne) {
    // Declared outside the block so that it outlives the first engine, which is destroyed before
    // the second one is made.
    Handle<SceneObject> old;
    {
        Engine first;
        old = first.CreateObject("old");
    }
    Engine second;
    second.CreateObject("new");  // the same slot index as "old" had
    EXPECT_FALSE(old);
}

}  // namespace
}  // namespace pf
