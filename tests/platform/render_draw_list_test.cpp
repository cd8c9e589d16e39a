/*
 * Runs an Engine one frame at a time and checks what DrawListBuilder puts in its draw list for the
 * scene. Tests set up objects, call Build() to run a frame, and read sprites, lines, lights and UI
 * items from the list; a change to the scene shows after the next frame. World items are reached
 * through worldOrder, whose entries point by index into the arrays for their kind. The particle
 * test stands apart: it steps a ParticleEffect by hand with Simulate() and reads its counts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

namespace pf {
namespace {

class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() { engine.System<DrawListBuilder>(); }

    SpriteRenderer* AddSprite(const char* name, int order, Transform* parent = nullptr) {
        SpriteRenderer* s = engine.CreateObject(name, parent)->AddBehaviour<SpriteRenderer>();
        s->sortingOrder = order;
        // Red repeats the sorting order, so an item in the list can be matched to the sprite it
        // came from; tests whose sprites share one order mark them in green instead.
        s->color = Color{static_cast<float>(order), 0, 0, 1};
        return s;
    }
    const DrawList& Build() {
        // The frame does the work and List() then hands back the result. Reading List() without a
        // new frame gives the last frame's list, which tests use to look further into what
        // Orders() just built.
        engine.Frame(1.0f / 60.0f);
        return engine.System<DrawListBuilder>().List();
    }
    // The sorting order of each world item, in drawing order.
    std::vector<int> Orders() {
        std::vector<int> out;
        for (const WorldItemRef& ref : Build().worldOrder) out.push_back(ref.sortingOrder);
        return out;
    }

    Engine engine;
};

TEST_F(DrawListTest, WorldItemsGoBackToFrontBySortingOrderThenHierarchyOrder) {
    SpriteRenderer* back = AddSprite("back", -5);
    AddSprite("front", 10);
    SpriteRenderer* a = AddSprite("a", 0);
    AddSprite("b", 0, &a->GetTransform());
    auto* line = engine.CreateObject("line")->AddBehaviour<LineRenderer>();
    line->sortingOrder = 3;
    line->SetPositionCount(2);
    line->SetPosition(1, Vec3(1, 1, 0));

    EXPECT_EQ(Orders(), (std::vector<int>{-5, 0, 0, 3, 10}));
    const DrawList& list = engine.System<DrawListBuilder>().List();
    EXPECT_EQ(list.worldOrder[3].kind, WorldItemRef::Kind::Line);
    EXPECT_EQ(list.linePoints.size(), 2u);
    EXPECT_EQ(list.sprites[list.worldOrder[0].index].color, back->color);

    back->SetEnabled(false);
    line->Owner().SetActive(false);
    EXPECT_EQ(Orders(), (std::vector<int>{0, 0, 10})) << "disabled and inactive items are not drawn";
}

TEST_F(DrawListTest, SortingOrdersFarApartSortTheSame) {
    // The two limits are 2^32 - 1 apart, more than an int can hold, so a sort that subtracted one
    // order from the other would overflow and misplace them.
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    AddSprite("high-1", kHigh);
    AddSprite("low", kLow);
    AddSprite("high-2", kHigh);
    AddSprite("zero", 0);

    EXPECT_EQ(Orders(), (std::vector<int>{kLow, 0, kHigh, kHigh}));
    const DrawList& list = engine.System<DrawListBuilder>().List();
    // The sprites array is in hierarchy order: high-1 is 0, low 1, high-2 2 and zero 3. The two
    // kHigh entries therefore have to show indices 0 and 2, in that order.
    EXPECT_EQ(list.worldOrder[2].index, 0u) << "ties keep hierarchy order";
    EXPECT_EQ(list.worldOrder[3].index, 2u);
}

TEST_F(DrawListTest, HierarchyOrderHoldsWhateverOrderItemsWereEnabledOrMovedIn) {
    SpriteRenderer* first = AddSprite("first", 0);
    SpriteRenderer* second = AddSprite("second", 0);
    SpriteRenderer* third = AddSprite("third", 0);
    first->color.g = 1;
    second->color.g = 2;
    third->color.g = 3;
    // Green identifies a sprite here because the three share sorting order 0, which leaves their
    // red equal. Each call runs a frame first, so it sees the change made just before.
    auto greens = [this] {
        std::vector<int> out;
        const DrawList& list = Build();
        for (const WorldItemRef& ref : list.worldOrder) out.push_back(static_cast<int>(list.sprites[ref.index].color.g));
        return out;
    };
    EXPECT_EQ(greens(), (std::vector<int>{1, 2, 3}));
    first->SetEnabled(false);
    EXPECT_EQ(greens(), (std::vector<int>{2, 3}));
    first->SetEnabled(true);  // enabled last, still first in the hierarchy
    EXPECT_EQ(greens(), (std::vector<int>{1, 2, 3}));
    third->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(greens(), (std::vector<int>{3, 1, 2}));
    // Parents come before their children: the roots are now third and first, and second hangs
    // below third, giving 3, 2, 1.
    second->GetTransform().SetParent(&third->GetTransform());
    EXPECT_EQ(greens(), (std::vector<int>{3, 2, 1}));
    engine.DestroyNow(&third->Owner());
    EXPECT_EQ(greens(), (std::vector<int>{1}));
}

TEST_F(DrawListTest, HierarchyOrderHoldsThroughManyMovesIncludingOnesThatRenumberEveryObject) {
    // Objects moved to the front again and again, appended, reparented and made: the drawing
    // order always matches a fresh walk of the hierarchy.
    std::vector<SpriteRenderer*> sprites;
    // Green holds the sprite's index in sprites, taken before the push, so the first one made gets
    // 0.
    auto make = [&](Transform* parent) {
        SpriteRenderer* s = AddSprite("s", 0, parent);
        s->color.g = static_cast<float>(sprites.size());
        sprites.push_back(s);
    };
    for (int i = 0; i < 8; ++i) make(nullptr);
    const uint64_t renumberedBefore = engine.HierarchyRenumberings();
    auto walked = [this] {
        std::vector<int> out;
        // Visits a parent before its children, the order the builder has to match. The lambda
        // takes itself as a parameter because it cannot name itself while being defined.
        // GetBehaviour() is used unchecked, so each object in the scene must carry a
        // SpriteRenderer.
        auto walk = [&out](auto& self, const Transform& t) -> void {
            out.push_back(static_cast<int>(t.Owner().GetBehaviour<SpriteRenderer>()->color.g));
            for (const Transform* child : t.Children()) self(self, *child);
        };
        for (const Transform* root : engine.ActiveScene()->roots) walk(walk, *root);
        return out;
    };
    auto drawn = [this] {
        std::vector<int> out;
        const DrawList& list = Build();
        for (const WorldItemRef& ref : list.worldOrder) out.push_back(static_cast<int>(list.sprites[ref.index].color.g));
        return out;
    };
    // A fixed seed makes each run repeat the same moves, so a failing step can be reproduced.
    // Unsigned arithmetic wraps without harm, and the shift drops the low bits, which in such a
    // generator repeat after short cycles.
    uint32_t seed = 7;
    auto next = [&seed](size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<size_t>(seed >> 8) % n;
    };
    for (int step = 0; step < 400; ++step) {
        Transform& t = sprites[next(sprites.size())]->GetTransform();
        Transform& other = sprites[next(sprites.size())]->GetTransform();
        switch (step % 5) {
            case 0: t.SetAsFirstSibling(); break;
            case 1: t.SetAsLastSibling(); break;
            // An object cannot hang below itself or its own descendant; in those cases it becomes
            // a root instead.
            case 2: t.SetParent(&t == &other || other.IsChildOf(t) ? nullptr : &other); break;
            case 3: make(next(2) ? &t : nullptr); break;
            default: other.SetSiblingIndex(static_cast<int>(next(4))); break;
        }
        // Two objects taking the front in turn halve the room before the first one each time.
        if (step % 10 == 0)
            for (int i = 0; i < 24; ++i) engine.ActiveScene()->roots[1]->SetAsFirstSibling();
        if (step % 3 == 0) {
            ASSERT_EQ(drawn(), walked()) << "after step " << step;
        }
    }
    EXPECT_EQ(drawn(), walked());
    EXPECT_GT(engine.HierarchyRenumberings(), renumberedBefore) << "the room between keys ran out on the way";
}

TEST_F(DrawListTest, CarriesTransformsCameraLightsAndTextures) {
    SpriteRenderer* s = AddSprite("fish", 0);
    s->GetTransform().SetPosition(Vec3(3, 4, 0));
    s->GetTransform().SetLocalScale(Vec3(2, 2, 1));
    s->SetSprite("art/fish.svg");
    s->shape = Shape::Ellipse;
    engine.CreateObject("cam")->AddBehaviour<Camera>()->orthographicSize = 7.0f;
    auto* global = engine.CreateObject("global")->AddBehaviour<Light2D>();
    global->lightType = LightType::Global;
    global->intensity = 0.25f;
    auto* spot = engine.CreateObject("spot")->AddBehaviour<Light2D>();
    spot->GetTransform().SetPosition(Vec3(1, 2, 0));
    engine.CreateObject("off")->AddBehaviour<Light2D>()->SetEnabled(false);

    const DrawList& list = Build();
    ASSERT_EQ(list.sprites.size(), 1u);
    const SpriteItem& item = list.sprites[0];
    // Half a unit scaled by 2 gives 1, and moving by (3, 4) puts the quad's corner at (4, 5).
    EXPECT_EQ(Vec3(item.transform * Vec4(0.5f, 0.5f, 0, 1)), Vec3(4, 5, 0));
    EXPECT_EQ(item.shape, Shape::Ellipse) << "kept for when the atlas lacks the art";
    EXPECT_EQ(engine.System<DrawListBuilder>().TexturePath(item.texture), "art/fish.svg");
    s->SetSprite("art/eel.svg");
    EXPECT_EQ(engine.System<DrawListBuilder>().TexturePath(Build().sprites[0].texture), "art/eel.svg")
        << "a changed path is interned again";
    EXPECT_TRUE(list.camera.present);
    EXPECT_EQ(list.camera.orthographicSize, 7.0f);
    EXPECT_TRUE(list.lighting.lit);
    EXPECT_EQ(list.lighting.globalIntensity, 0.25f);
    ASSERT_EQ(list.lighting.pointLights.size(), 1u) << "a disabled light gives no light";
    EXPECT_EQ(list.lighting.pointLights[0].position, Vec2(1, 2));
}

TEST_F(DrawListTest, SpritesAndLightsOffScreenAreLeftOutAndComeBackOnScreen) {
    engine.Display().screenWidth = 540;
    engine.Display().screenHeight = 960;
    // The view is 10 units high and 10 * 540 / 960 = 5.625 wide, so it reaches 2.8125 to each side
    // and 5 up and down.
    engine.CreateObject("cam")->AddBehaviour<Camera>();  // half height 5, at the origin
    Transform& far = engine.CreateObject("far")->GetTransform();
    far.SetPosition(Vec3(-30, 0, 0));
    const Vec2 places[] = {{0, 0}, {0, 40}, {-20, 0}, {2.9f, 5.3f}, {-30, 0}};
    std::vector<SpriteRenderer*> sprites;
    for (const Vec2& p : places) {
        // Comparing addresses picks out the last place, whose sprite becomes a child of far. Both
        // sit at (-30, 0), so the child has no offset and stays there when far is turned and
        // stretched.
        sprites.push_back(AddSprite("s", 0, &p.x == &places[4].x ? &far : nullptr));
        sprites.back()->GetTransform().SetPosition(Vec3(p, 0));
    }
    sprites[2]->SetSprite("art/far.svg");
    const auto pointLight = [this](Vec2 at, float reach) {
        auto* light = engine.CreateObject("light")->AddBehaviour<Light2D>();
        light->GetTransform().SetPosition(Vec3(at, 0));
        light->outerRadius = reach;
        return light;
    };
    // The reach decides: 30 - 20 = 10 is right of the view's edge at 2.8125, while -30 + 28 = -2
    // lies inside the left edge at -2.8125.
    Light2D* beyond = pointLight({30, 0}, 20);
    pointLight({-30, 0}, 28);
    // The fourth sprite spans x 2.4 to 3.4 and y 4.8 to 5.8, so a test of its centre alone would
    // miss it.
    EXPECT_EQ(Build().sprites.size(), 2u) << "the fourth one overlaps the view's corner";
    ASSERT_EQ(engine.System<DrawListBuilder>().List().lighting.pointLights.size(), 1u)
        << "a light whose reach ends off screen lights nothing on it";
    EXPECT_EQ(engine.System<DrawListBuilder>().List().lighting.pointLights[0].position, Vec2(-30, 0));
    EXPECT_EQ(Build().worldOrder.size(), 2u);
    EXPECT_EQ(engine.System<DrawListBuilder>().TextureCount(), 1u)
        << "art is looked up in the frame a sprite is enabled, not the one it first comes on screen";

    sprites[1]->GetTransform().SetPosition(Vec3(0, 4, 0));
    sprites[2]->GetTransform().SetLocalScale(Vec3(40, 1, 1));
    far.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));  // its child, 60 tall, lies along x
    // Around x = -30 the child's 60 units span -60 to 0, which crosses the view's left edge.
    far.SetLocalScale(Vec3(1, 60, 1));
    beyond->GetTransform().SetPosition(Vec3(10, 0, 0));
    const DrawList& list = Build();
    EXPECT_EQ(list.lighting.pointLights.size(), 2u) << "moved until its reach comes on screen";
    EXPECT_EQ(list.sprites.size(), 5u) << "moved on screen, grown until it reaches it, or stretched by its parent";
    EXPECT_EQ(Vec3(list.sprites.front().transform[3]), Vec3(-30, 0, 0)) << "in hierarchy order, the child of the first root first";
}

TEST_F(DrawListTest, UiPassesAddTheUiLayerInOrderEachFrame) {
    DrawListBuilder& builder = engine.System<DrawListBuilder>();
    // Registered first but with the higher order 5, so the rectangle of the order 0 pass has to
    // overtake it. The returned handle is what RemoveUiPass() takes.
    const int late = builder.AddUiPass([](DrawList& l) { l.AddUiText(UiText{}, "光照范围 正常"); }, 5);
    builder.AddUiPass([](DrawList& l) { l.AddUiRect(UiRect{}); }, 0);
    for (int frame = 0; frame < 2; ++frame) {
        const DrawList& list = Build();
        ASSERT_EQ(list.uiOrder.size(), 2u) << "the layer is rebuilt, not appended to";
        EXPECT_EQ(list.uiOrder[0].kind, UiItemRef::Kind::Rect);
        EXPECT_EQ(list.TextOf(list.uiTexts[0]), "光照范围 正常");
    }
    builder.RemoveUiPass(late);
    EXPECT_EQ(Build().uiOrder.size(), 1u);

    SceneObject* owner = engine.CreateObject("panel");
    builder.AddUiPass([](DrawList& l) { l.AddUiRect(UiRect{}); }, 0, owner);
    EXPECT_EQ(Build().uiOrder.size(), 2u);
    engine.Destroy(owner);
    engine.Frame(0.0f);
    EXPECT_EQ(Build().uiOrder.size(), 1u) << "a pass whose owner is gone is dropped";
}

TEST_F(DrawListTest, ParticlesLiveOutTheirLifetimeAndStopAfterTheDuration) {
    auto* effect = engine.CreateObject("bubbles")->AddBehaviour<ParticleEffect>();
    effect->duration = 0.5f;
    effect->startLifetime = {1.0f, 1.0f};
    effect->emissionRate = 20.0f;
    effect->burstCount = 3;
    effect->Stop();
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 3);
    effect->Simulate(0.5f);
    // 0.5 s at 20 a second adds 10 to the burst's 3. The duration is then used up, so emission
    // ends while the particles live on.
    EXPECT_EQ(effect->ParticleCount(), 13);
    EXPECT_FALSE(effect->IsPlaying());
    effect->Simulate(0.6f);
    EXPECT_EQ(effect->ParticleCount(), 10) << "the burst has lived its second";
    // At 1.6 s the ten emitted by 0.5 s are past their one second too.
    effect->Simulate(0.5f);
    EXPECT_EQ(effect->ParticleCount(), 0);

    effect->loop = true;
    effect->burstCount = 0;
    effect->Play();
    effect->Simulate(0.3f);
    // Together 0.6 s, longer than the 0.5 s duration: emission that stopped there would give 10
    // particles, and looping gives 0.6 * 20 = 12.
    effect->Simulate(0.3f);
    EXPECT_TRUE(effect->IsPlaying()) << "a looping effect goes on";
    EXPECT_EQ(effect->ParticleCount(), 12);
}

}  // namespace
}  // namespace pf
