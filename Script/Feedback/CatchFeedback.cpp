/*
 * Turns game manager events into visual effects and animates the price texts itself. While enabled
 * it listens for catches, dive starts and surfacings: a catch starts a scale tween, both ends of a
 * dive play the splash, and surfacing also turns the priced fish on the hook into labels through
 * LaunchPrice. From there the prices list drives them: FlyPrices ages, moves and fades each entry,
 * then destroys its label and drops it. OnTick also switches the bubbles to match the hook's
 * state. A missing hook, effect, camera or boat makes the step that needs it return early.
 */
#include "Script/Feedback/CatchFeedback.h"

#include <algorithm>

#include "Script/Fish/Fish.h"
#include "Script/GamePlay/GameManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/UI/Strings.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/math/easing.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/text_label.h"

namespace deepline {

namespace {

constexpr float kRiseHeight = 90.0f;  // reference units the text climbs before it flies
const pf::Color kPriceColor{1.0f, 0.8f, 0.28f, 1.0f};
// A dark pill behind each price keeps it readable against the pale sky at the boat.
const pf::Color kPriceBacking{0.02f, 0.08f, 0.16f, 0.8f};

pf::Vec2 LerpPrice(pf::Vec2 a, pf::Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

// Without a manager at this moment nothing is subscribed, and nothing here tries again until the
// next enable.
void CatchFeedback::OnEnable() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->FishCaught.Subscribe(this, &CatchFeedback::OnFishCaught);
    gm->HookStartDive.Subscribe(this, &CatchFeedback::OnHookStartDive);
    gm->HookReachSurface.Subscribe(this, &CatchFeedback::OnHookReachSurface);
}

void CatchFeedback::OnDisable() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->FishCaught.Unsubscribe(this, &CatchFeedback::OnFishCaught);
    gm->HookStartDive.Unsubscribe(this, &CatchFeedback::OnHookStartDive);
    gm->HookReachSurface.Unsubscribe(this, &CatchFeedback::OnHookReachSurface);
}

void CatchFeedback::OnFishCaught(HookableFish& fish) {
    pf::Transform& body = fish.GetTransform();
    // Read before the punch, because the tween must end on the fish's own scale: with popScale
    // 1.3, a fish at 2 jumps to 2.6 and eases back to 2.
    const pf::Vec3 rest = body.LocalScale();
    body.SetLocalScale(rest * popScale);
    pf::Tweens().ScaleTo(body, rest, popSeconds).SetEase(pf::Ease::OutBack);
}

void CatchFeedback::OnHookStartDive() { Splash(); }

void CatchFeedback::OnHookReachSurface() {
    Splash();
    const HookController* hookCtrl = hook.Get();
    const HookFish* carrier = hookCtrl ? hookCtrl->Owner().GetBehaviour<HookFish>() : nullptr;
    if (!carrier) return;
    // Fish without a price take no slot in the stagger: at 0.12 s, three priced fish start at 0,
    // 0.12 and 0.24 s even if an unpriced one hangs between them.
    float delay = 0.0f;
    for (const pf::Handle<HookableFish>& entry : carrier->HookedFishes()) {
        const HookableFish* fish = entry.Get();
        if (!fish || fish->FishPrice() <= 0) continue;
        LaunchPrice(fish->FishPrice(), delay);
        delay += priceStagger;
    }
}

void CatchFeedback::Splash() {
    pf::ParticleEffect* effect = splash.Get();
    const HookController* hookCtrl = hook.Get();
    const pf::Transform* point = hookCtrl ? hookCtrl->HookPoint() : nullptr;
    if (!effect || !point) return;
    // The splash takes only its x from the hook point; the height is the water line, wherever the
    // hook is by now.
    effect->GetTransform().SetPosition(pf::Vec3(point->Position().x, surfaceY, 0.0f));
    effect->Play();
}

void CatchFeedback::LaunchPrice(int32_t price, float delay) {
    const pf::Camera* camera = pf::Camera::Main();
    const pf::SceneObject* from = boat.Get();
    if (!camera || !from) return;
    const float scale = pf::CanvasScale(pf::Engine::Current().Display());
    const pf::Vec3 screen = camera->WorldToScreenPoint(from->GetTransform().Position());

    pf::SceneObject* object = pf::Engine::Current().CreateObject("Price", &GetTransform());
    auto* rect = object->AddBehaviour<pf::LayoutRect>();
    rect->anchorMin = rect->anchorMax = pf::Vec2(0.0f);
    rect->sizeDelta = pf::Vec2(150.0f, 64.0f);
    // Screen pixels divided by the canvas scale give reference units, measured from the anchor at
    // zero: pixel 960 at scale 2 becomes 480.
    rect->anchoredPosition = pf::Vec2(screen.x, screen.y) / scale;
    auto* backing = object->AddBehaviour<pf::Image>();
    backing->shape = pf::Shape::RoundedRect;
    backing->cornerRadius = 32.0f;
    backing->raycastTarget = false;
    backing->color = kPriceBacking;
    // Pill and text start transparent so that a price waiting its turn stays unseen; FlyPrices
    // raises both.
    backing->color.a = 0.0f;
    auto* label = object->AddBehaviour<pf::TextLabel>();
    label->SetText(pf::Format(strings::Text("hud.landed_price"), strings::Short(price)));
    label->fontSize = priceFontSize;
    label->wrap = false;
    label->color = kPriceColor;
    label->color.a = 0.0f;
    // The delay is stored as negative age: an entry at -0.24 begins to move once 0.24 s have been
    // added. The start point is kept, since FlyPrices works out each position from it.
    prices.push_back({label, -delay, rect->anchoredPosition});
}

void CatchFeedback::OnTick() {
    const float dt = pf::Engine::Current().Clock().unscaledDeltaTime;
    // Comes before the early return below, so texts in flight go on even with no bubbles or hook
    // set.
    FlyPrices(dt);
    // Bubbles while the hook goes down (or waits at the bottom), none on the way up.
    pf::ParticleEffect* trail = bubbles.Get();
    const HookController* hookCtrl = hook.Get();
    if (!trail || !hookCtrl) return;
    const auto state = hookCtrl->CurrentState();
    const bool diving = state == HookController::HookState::Diving || state == HookController::HookState::Bottom;
    // Play and Stop are called only when the effect's state differs from the wanted one, not on
    // every frame.
    if (diving && !trail->IsPlaying()) trail->Play();
    else if (!diving && trail->IsPlaying()) trail->Stop();
}

void CatchFeedback::FlyPrices(float dt) {
    if (prices.empty()) return;
    const pf::DisplaySettings& display = pf::Engine::Current().Display();
    const float scale = pf::CanvasScale(display);
    // Worked out anew each tick, so a resize in mid-flight moves the goal too. At 1920 by 1080 and
    // scale 1 the default offset gives (1764, 1018).
    const pf::Vec2 counter =
        pf::Vec2(static_cast<float>(display.screenWidth), static_cast<float>(display.screenHeight)) / scale +
        goldCounterOffset;
    for (FlyingPrice& price : prices) {
        price.age += dt;
        pf::TextLabel* label = price.label.Get();
        if (!label || price.age < 0.0f) continue;
        auto* rect = label->Owner().GetBehaviour<pf::LayoutRect>();
        const pf::Vec2 top = price.from + pf::Vec2(0.0f, kRiseHeight);
        if (price.age < riseSeconds) {
            const float t = price.age / riseSeconds;
            rect->anchoredPosition = LerpPrice(price.from, top, pf::ApplyEase(pf::Ease::OutQuad, t));
            // Full opacity comes after a third of the climb, 0.15 s of the default 0.45.
            label->color.a = std::min(1.0f, t * 3.0f);
        } else {
            // Capped at 1 so a long frame cannot carry the text past the counter. Squaring t makes
            // the flight start slowly and speed up, while opacity falls evenly from 1 to 0.4.
            const float t = std::min(1.0f, (price.age - riseSeconds) / flySeconds);
            rect->anchoredPosition = LerpPrice(top, counter, t * t);
            label->color.a = 1.0f - 0.6f * t;
        }
        if (auto* backing = label->Owner().GetBehaviour<pf::Image>()) backing->color.a = kPriceBacking.a * label->color.a;
    }
    // A text that has reached the counter is done.
    const float done = riseSeconds + flySeconds;
    // Labels are destroyed before their entries go, as the entry holds the handle needed to reach
    // them. The erase also drops entries whose label has already gone by other means.
    for (FlyingPrice& price : prices)
        if (price.age >= done)
            if (pf::TextLabel* label = price.label.Get()) pf::Engine::Current().Destroy(&label->Owner());
    std::erase_if(prices, [done](const FlyingPrice& p) { return p.age >= done || !p.label; });
}

}  // namespace deepline
