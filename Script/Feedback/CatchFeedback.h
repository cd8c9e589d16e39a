#pragma once
// What a catch looks like, on top of what it does: a hooked fish pops (its scale punched up and
// eased back), bubbles trail the hook while it dives, the water splashes where the line goes in
// and comes out, and every landed fish's price rises from the boat as "+P" and flies to the gold
// counter. It only watches the game manager's events and the hook's state and never feeds back
// into them: no log line, price, random draw or timing of the round depends on it.
// It must be enabled before the hooked-fish carrier, so that at HookReachSurface it reads the
// hooked fish before the carrier lets them go (handlers run in subscription order).
// The "+P" labels are children of this object's UI canvas, made as a round lands and destroyed
// when their flight ends; they run on real time, so a pause does not leave them hanging.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"

namespace pf {
class ParticleEffect;
class TextLabel;
}  // namespace pf

namespace deepline {

class HookableFish;
class HookController;

class CatchFeedback final : public pf::Behaviour {
public:
    pf::Handle<HookController> hook;
    pf::Handle<pf::ParticleEffect> bubbles;  // follows the hook; emits while it dives
    pf::Handle<pf::ParticleEffect> splash;   // moved to where the line meets the water, then played
    pf::Handle<pf::SceneObject> boat;        // where the "+P" texts rise from
    float surfaceY = 0.0f;
    float popScale = 1.3f;
    float popSeconds = 0.25f;
    float riseSeconds = 0.45f;
    float flySeconds = 0.55f;
    float priceStagger = 0.12f;  // seconds between two landed fish's texts
    float priceFontSize = 44.0f;
    pf::Vec2 goldCounterOffset{-156.0f, -62.0f};  // the gold counter, from the screen's top-right, reference units

    static void DescribeFields(pf::FieldList<CatchFeedback>& f);

    // The "+P" texts in flight.
    size_t PricesInFlight() const { return prices.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    struct FlyingPrice {
        pf::Handle<pf::TextLabel> label;
        float age = 0.0f;  // negative while it waits its turn
        pf::Vec2 from{0.0f};
    };
    void OnFishCaught(HookableFish& fish);
    void OnHookStartDive();
    void OnHookReachSurface();
    void Splash();
    void LaunchPrice(int32_t price, float delay);
    void FlyPrices(float dt);

    std::vector<FlyingPrice> prices;
};

}  // namespace deepline
