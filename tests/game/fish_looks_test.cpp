/*
 * Checks the two modules that change how a single fish looks: one draws a size and prices the fish
 * by it, the other tints its head and tail. The fixture builds small templates in code, makes a
 * fish from them and pools it at once. Tests then take the fish out, step the engine where a tween
 * has to run, and put it back. What the modules changed on the way out must be undone on return,
 * so that a reused fish starts afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/Fish/Modules/BigFishModule.h"
#include "Script/Fish/Modules/FishSpriteModule.h"
#include "fish_scene.h"
#include "platform/render/sprite.h"

namespace deepline {
namespace {

using testing_support::FishTemplate;

class FishLooksTest : public ::testing::Test {
protected:
    // The modules draw at random, so a fixed seed gives every run the same sizes and colours.
    FishLooksTest() { pf::GlobalRandom().Seed(11); }

    // A fish of price 10 whose "Body" child, at scale (2, 2, 1), carries a big-fish module drawing
    // offsets from minOffset to maxOffset.
    Fish* BigFish(float minOffset, float maxOffset) {
        auto t = FishTemplate("Grouper", FishRarity::Epic, 10);
        pf::TemplateNode body;
        body.name = "Body";
        body.scale = pf::Vec3(2.0f, 2.0f, 1.0f);
        // The recipe keeps the offsets by value, because it runs later, when the template is
        // instantiated.
        body.behaviours.push_back(pf::MakeBehaviourRecipe<BigFishModule>(
            "BigFishModule", [minOffset, maxOffset](BigFishModule& m, const pf::InstanceContext&) {
                m.minScaleOffset = minOffset;
                m.maxScaleOffset = maxOffset;
            }));
        t->root.children.push_back(std::move(body));
        // The fixture holds on to the template, so it outlives this function and the fish made
        // from it.
        templates.push_back(t);
        return Make(*t);
    }
    // A fish with red head and tail sprites and a tint module bound to them.
    Fish* TintedFish(bool randomize) {
        auto t = FishTemplate("Wrasse");
        for (const char* name : {"Head", "Tail"}) {
            pf::TemplateNode part;
            part.name = name;
            // Red in the template, so a white sprite later shows that the tint module has written
            // to it.
            part.behaviours.push_back(pf::MakeBehaviourRecipe<pf::SpriteRenderer>(
                "SpriteRenderer", [](pf::SpriteRenderer& s, const pf::InstanceContext&) { s.color = {1, 0, 0, 1}; }));
            t->root.children.push_back(std::move(part));
        }
        t->root.behaviours.push_back(pf::MakeBehaviourRecipe<FishSpriteModule>(
            "FishSpriteModule", [randomize](FishSpriteModule& m, const pf::InstanceContext& ctx) {
                // Objects are numbered from the root at 0, so 1 is Head and 2 is Tail, in the
                // order the loop above added them. Adding a child before them would shift the
                // bindings.
                m.Fish_Head = ctx.ObjectAt(1)->GetBehaviour<pf::SpriteRenderer>();
                m.Fish_Tail = ctx.ObjectAt(2)->GetBehaviour<pf::SpriteRenderer>();
                m.randomizeColor = randomize;
            }));
        templates.push_back(t);
        return Make(*t);
    }
    // Made and pooled, as the pool fill does.
    Fish* Make(const pf::Template& t) {
        Fish* fish = engine.Instantiate(t, &pool->GetTransform())->GetBehaviour<Fish>();
        // Pooling straight away means each test begins with OnGetFromPool, and it lets the modules
        // set their pooled look first.
        fish->OnReturnToPool(&pool->GetTransform());
        return fish;
    }
    pf::Transform& BodyOf(Fish& fish) { return *fish.GetTransform().Find("Body"); }
    pf::SpriteRenderer& Part(Fish& fish, const char* name) {
        return *fish.GetTransform().Find(name)->Owner().GetBehaviour<pf::SpriteRenderer>();
    }

    pf::Engine engine;
    pf::SceneObject* pool = engine.CreateObject("FishPool");
    std::vector<pf::TemplateRef> templates;
};

struct PriceCase {
    float offset;
    int32_t price;
};

TEST_F(FishLooksTest, BigFishPriceFollowsItsSizeRoundingHalvesToEvenAndNeverBelowOne) {
    // The price is 10 * (1 + offset), rounded. 0.25 gives 12.5 and 0.75 gives 17.5, which go to
    // the even 12 and 18; -0.96 gives 0.4, which would round to 0 and is raised to 1.
    const std::vector<PriceCase> cases = {{0.25f, 12}, {0.75f, 18}, {1.0f, 20}, {0.0f, 10}, {-0.96f, 1}};
    for (const PriceCase& c : cases) {
        // Equal bounds leave the random draw only one possible result.
        Fish* fish = BigFish(c.offset, c.offset);
        fish->OnGetFromPool();
        EXPECT_EQ(fish->FishPrice(), c.price) << "offset " << c.offset;
        fish->OnReturnToPool(&pool->GetTransform());
        // Back to the template's price, so that the next size is not multiplied onto an already
        // scaled price.
        EXPECT_EQ(fish->FishPrice(), 10) << "offset " << c.offset;
    }
}

TEST_F(FishLooksTest, BigFishGrowsFromNothingToItsDrawnSize) {
    Fish* fish = BigFish(0.5f, 0.5f);
    fish->OnGetFromPool();
    EXPECT_EQ(BodyOf(*fish).LocalScale(), pf::Vec3(0.0f));
    for (int i = 0; i < 20; ++i) engine.Frame(0.02f);
    // The recorded scale (2, 2, 1) times 1.5; the 20 frames of 0.02 add up to 0.4 seconds, enough
    // for the growth to finish.
    EXPECT_EQ(BodyOf(*fish).LocalScale(), pf::Vec3(3.0f, 3.0f, 1.5f));
}

TEST_F(FishLooksTest, BigFishPooledMidTweenEndsAtExactlyItsRecordedScale) {
    Fish* fish = BigFish(0.5f, 0.5f);
    fish->OnGetFromPool();
    engine.Frame(0.1f);
    // Makes sure the growth is under way, so that the return really interrupts it.
    ASSERT_NE(BodyOf(*fish).LocalScale(), pf::Vec3(0.0f));
    fish->OnReturnToPool(&pool->GetTransform());
    EXPECT_EQ(BodyOf(*fish).LocalScale(), pf::Vec3(2.0f, 2.0f, 1.0f));
    // Runs on for another 0.4 seconds, in which a tween left alive would move the scale away
    // again.
    for (int i = 0; i < 20; ++i) engine.Frame(0.02f);
    EXPECT_EQ(BodyOf(*fish).LocalScale(), pf::Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(pf::Tweens().ActiveCount(), 0u);
}

TEST_F(FishLooksTest, DefaultSizeCurveKeepsHalfTheDrawsSmall) {
    BigFishModule defaults;
    const pf::Curve& curve = defaults.sizeDistributionCurve;
    // A draw of 0.5 reaches only 0.12 of the size range, and even 0.95 only 0.55, so large fish
    // come from the last few draws.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.12f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.95f), 0.55f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_LT(curve.Evaluate(0.25f), 0.12f);
    EXPECT_NEAR(curve.Evaluate(0.65f), 0.2f, 1e-5f);  // a smoothstep's middle
}

TEST_F(FishLooksTest, UntintedFishShowsWhiteSpritesFromThePoolFillOn) {
    Fish* fish = TintedFish(false);
    // Checked before the fish leaves the pool: the red of the template is already gone after the
    // first return.
    EXPECT_EQ(Part(*fish, "Head").color, pf::Color{});
    fish->OnGetFromPool();
    EXPECT_EQ(Part(*fish, "Head").color, pf::Color{});
    EXPECT_EQ(Part(*fish, "Tail").color, pf::Color{});
}

TEST_F(FishLooksTest, TintedFishDrawsHeadAndTailApartWithinTheRangesAndIsWhiteInThePool) {
    Fish* fish = TintedFish(true);
    fish->OnGetFromPool();
    const pf::Color head = Part(*fish, "Head").color;
    const pf::Color tail = Part(*fish, "Tail").color;
    EXPECT_NE(head, tail);
    for (const pf::Color& c : {head, tail}) {
        float h, s, v;
        pf::ColorToHSV(c, h, s, v);
        // Saturation and brightness have lower bounds of 0.65 and 0.75; the small margin allows
        // for rounding in the conversion from RGB.
        EXPECT_GE(s, 0.65f - 1e-5f);
        EXPECT_GE(v, 0.75f - 1e-5f);
        EXPECT_EQ(c.a, 1.0f);
    }
    fish->OnReturnToPool(&pool->GetTransform());
    EXPECT_EQ(Part(*fish, "Head").color, pf::Color{});
    EXPECT_EQ(Part(*fish, "Tail").color, pf::Color{});
}

}  // namespace
}  // namespace deepline
