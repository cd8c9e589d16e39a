#include "app/skilled_bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/base/log.h"
#include "platform/input/pointer_input.h"
#include "platform/io/format.h"

namespace app {

namespace {

// The hook's phases as the view reports them (HookController::HookState).
constexpr int kIdle = 0;
constexpr int kDiving = 1;
constexpr int kReturning = 3;

constexpr float kHoldHeight = 0.45f;     // of the screen height, from the bottom, where the pointer holds
constexpr float kDiveSideSpeed = 20.0f;  // metres a second sideways the diving hook follows, about
constexpr int kLanes = 9;                 // across the screen, for steering
constexpr float kLaneHalfWidth = 0.6f;    // metres either side of a lane's middle that the hook sweeps
constexpr float kNearLaneBias = 0.01f;    // score a metre sideways costs, so equal lanes go to the nearest
constexpr const char* kCloseButton = "关闭";

// The first whole number in a text ("Lv 2/5" is 2); none when it has none.
std::optional<int32_t> FirstNumberIn(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const size_t start = text->find_first_of("0123456789");
    if (start == std::string::npos) return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text->data() + start, text->data() + text->size(), value);
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

SkilledBot::SkilledBot(int rounds, bool careless, std::vector<std::string> upgradeNames,
                       std::function<void(BotView&)> readView, PriceReader readPrice, pf::InputScriptControls ui)
    : RoundPlayer("bot", rounds, std::move(ui)),
      careless_(careless),
      upgradeNames_(std::move(upgradeNames)),
      readView_(std::move(readView)),
      readPrice_(std::move(readPrice)) {}

void SkilledBot::Enter(Step step, double now) {
    step_ = step;
    StepBegan(now);
}

SkilledBot::Status SkilledBot::Advance(double now, pf::PointerInput& input, pf::Vec2 screenSize) {
    if (status_ != Status::Running) return status_;
    const bool late = InStep(now) > kStepTimeLimit;
    if (readView_) readView_(view_);
    switch (step_) {
        case Step::AwaitMenu:
            if (!Tappable("Start")) {
                if (late) return Fail("the main menu's \"Start\" button");
            } else if (shopDue_ && cheapestPrice_ >= 0) {
                Tap("Shop", input);
                lastShopTap_ = now;
                Enter(Step::Shop, now);
            } else if (round_ > rounds_) {
                pf::LogInfo(pf::Format("bot: {0} rounds played, back at the main menu", rounds_));
                step_ = Step::Finished;
                status_ = Status::Done;
            } else {
                Tap("Start", input);
                Enter(Step::AwaitHook, now);
            }
            break;
        case Step::Shop:
            if (ShopStep(now, input) == Status::Failed || (late && step_ == Step::Shop))
                return Fail("the shop's prices and its \"关闭\" button");
            break;
        case Step::AwaitHook:
            if (Text("RodLength") && !Tappable("Continue") && view_.inRound && view_.hookState == kIdle) {
                Enter(Step::Settle, now);
            } else if (late) {
                return Fail("the HUD's \"RodLength\" with no result panel in front");
            }
            break;
        case Step::Settle:
            if (InStep(now) >= kSettleTime) StartDive(now, input, screenSize);
            break;
        case Step::Dive:
            Watch(now);
            input.SetMousePosition(pf::Vec2(SteerX(true), screenSize.y * kHoldHeight));
            if (DiveStep(now, input)) Enter(Step::Rise, now);
            break;
        case Step::Rise:
            Watch(now);
            if (view_.hookState == kIdle) {
                input.SetMouseButton(0, false);
                Enter(Step::AwaitResult, now);
            } else {
                RiseStep(input, screenSize.y);
            }
            break;
        case Step::AwaitResult: {
            const bool last = round_ >= rounds_;
            if (!Tappable("Continue") || !Tappable("Back")) {
                if (late) return Fail("the result panel's \"Continue\" and \"Back\" buttons");
                break;
            }
            LogRound(now);
            shopDue_ = cheapestPrice_ >= 0 && view_.goldTotal >= cheapestPrice_;
            ++round_;
            if (last || shopDue_) {
                Tap("Back", input);
                Enter(Step::AwaitMenu, now);
            } else {
                Tap("Continue", input);
                Enter(Step::AwaitHook, now);
            }
            break;
        }
        case Step::Finished: break;
    }
    return status_;
}

// One action a pause: buy the cheapest next level if the shop shows it affordable, or else close.
// Prices of five digits and more are shown shortened ("14.5K"), so the cheapest is the least shown.
SkilledBot::Status SkilledBot::ShopStep(double now, pf::PointerInput& input) {
    if (now - lastShopTap_ < kShopPause || !Tappable(kCloseButton) || !Text("ShopGold")) return Status::Running;
    const std::string* cheapest = nullptr;
    ShownPrice cheapestPrice;
    for (const std::string& name : upgradeNames_) {
        const std::optional<std::string> label = Text("Price_" + name);
        const std::optional<ShownPrice> price = label && readPrice_ ? readPrice_(*label) : std::nullopt;
        if (price && (!cheapest || price->least < cheapestPrice.least)) {
            cheapest = &name;
            cheapestPrice = *price;
        }
    }
    lastShopTap_ = now;
    if (cheapest && cheapestPrice.affordable && Tappable("Buy_" + *cheapest)) {
        const int32_t level = FirstNumberIn(Text("Level_" + *cheapest)).value_or(0) + 1;
        Tap("Buy_" + *cheapest, input);
        pf::LogInfo(pf::Format("bot: bought {0} level {1} for {2} gold at {3:F1} s", *cheapest, level,
                               cheapestPrice.least, now));
        return Status::Running;
    }
    cheapestPrice_ = cheapest ? static_cast<int32_t>(std::min<int64_t>(cheapestPrice.least, INT32_MAX)) : -1;
    shopDue_ = false;
    Tap(kCloseButton, input);
    Enter(Step::AwaitMenu, now);
    return Status::Running;
}

void SkilledBot::StartDive(double now, pf::PointerInput& input, pf::Vec2 screenSize) {
    // As deep as a round of kLongestRound seconds goes at these speeds, and no deeper than the line.
    const float down = std::max(view_.diveSpeed, 0.1f);
    const float up = std::max(view_.returnSpeed, 0.1f);
    targetDepth_ = kLongestRound * down * up / (down + up);
    if (view_.lineLength >= 0.0f) targetDepth_ = std::min(targetDepth_, view_.lineLength);
    pf::LogInfo(pf::Format("{0}: diving to {1:F0} m", RoundText(), targetDepth_));
    diveStart_ = now;
    deepest_ = 0.0f;
    ranDry_ = false;
    darkSince_ = -1.0;
    longestDark_ = 0.0;
    onHook_.clear();
    landed_.clear();
    input.SetMousePosition(pf::Vec2(SteerX(true), screenSize.y * kHoldHeight));
    input.SetMouseButton(0, true);
    Enter(Step::Dive, now);
}

// True once it has let go.
bool SkilledBot::DiveStep(double now, pf::PointerInput& input) {
    if (InStep(now) < 0.1 || !view_.inRound) return false;  // the hold has not been seen yet
    const bool turnedBack = view_.hookState != kDiving;
    const bool deepEnough = view_.depth >= targetDepth_;
    if (!turnedBack && !deepEnough && !(!careless_ && LightRunsShort())) return false;
    input.SetMouseButton(0, false);
    return true;
}

// Once on, the spotlight shines until the round ends, so the power left must outlast the whole way up.
// Before it comes on, the way up from where it will: a light too weak for that is never switched on.
bool SkilledBot::LightRunsShort() const {
    if (view_.powerDrain <= 0.0f) return false;
    float from = view_.depth;
    if (!view_.spotlightOn) {
        if (view_.powerOut || view_.depth < view_.lightDepth - kLightLookahead) return false;
        from = std::max(view_.depth, view_.lightDepth);
    }
    const float wayUp = from / std::max(view_.returnSpeed, 0.1f);
    return view_.power / view_.powerDrain <= wayUp + kLightMargin;
}

void SkilledBot::RiseStep(pf::PointerInput& input, float screenHeight) {
    // Held again only once the hook has seen the release and is on its way up.
    const bool steer = view_.hookState == kReturning && view_.depth > kLetGoDepth;
    input.SetMousePosition(pf::Vec2(SteerX(false), screenHeight * kHoldHeight));
    input.SetMouseButton(0, steer);
}

void SkilledBot::Watch(double now) {
    if (!view_.inRound) return;
    deepest_ = std::max(deepest_, view_.depth);
    ranDry_ = ranDry_ || view_.powerOut;
    if (view_.lightAtHook < kSeeingLight && view_.hookState != kIdle) {
        if (darkSince_ < 0.0) darkSince_ = now;
        longestDark_ = std::max(longestDark_, now - darkSince_);
    } else {
        darkSince_ = -1.0;
    }
    if (view_.hookState == kIdle) {
        // At the rod: what hung on the hook a frame ago was landed.
        if (surfacedAt_ < diveStart_) {
            landed_ = onHook_;
            surfacedAt_ = now;
        }
        return;
    }
    std::vector<Catch> still;
    still.reserve(view_.hooked.size());
    for (const HookedFish& fish : view_.hooked) {
        const auto known = std::find_if(onHook_.begin(), onHook_.end(), [&](const Catch& c) { return c.id == fish.id; });
        still.push_back({fish.id, fish.price, known != onHook_.end() ? known->depth : view_.depth});
    }
    onHook_ = std::move(still);
}

// Lanes across the screen, each scored by the fish ahead in it: what hooking each one adds (its
// price, less the price of the oldest fish a full hook lets go), sooner ones weighing more. A
// lane the hook cannot reach in time does not count. A full hook dodges into the lane that costs
// least; among equal lanes the nearest wins.
float SkilledBot::SteerX(bool diving) const {
    if (!view_.inRound || view_.pixelsPerMetre <= 0.0f) return view_.hookScreenX;
    const float speed = std::max(diving ? view_.diveSpeed : view_.returnSpeed, 0.1f);
    const float sideSpeed = diving ? kDiveSideSpeed : view_.sideReturnSpeed;
    const bool full = !view_.hooked.empty() && static_cast<int>(view_.hooked.size()) >= view_.hookLimit;
    const int32_t letGo = full ? view_.hooked.front().price : 0;
    float bestScore = -std::numeric_limits<float>::max();
    float bestX = view_.hookScreenX;
    for (int lane = 0; lane < kLanes; ++lane) {
        const float x = view_.screenWidth * (static_cast<float>(lane) + 0.5f) / static_cast<float>(kLanes);
        const float laneOffset = (x - view_.hookScreenX) / view_.pixelsPerMetre;
        float score = -kNearLaneBias * std::fabs(laneOffset);
        for (const SeenFish& fish : view_.fish) {
            const float ahead = diving ? -fish.offset.y : fish.offset.y;
            if (ahead <= 0.0f || std::fabs(fish.offset.x - laneOffset) > kLaneHalfWidth) continue;
            const float seconds = ahead / speed;
            if (std::fabs(laneOffset) > sideSpeed * seconds + kLaneHalfWidth) continue;
            score += static_cast<float>(fish.price - letGo) / (seconds + 0.5f);
        }
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
        }
    }
    return bestX;
}

// bot: round R: G gold, S s from the hold to the surface, deepest D m, light ran dry 0|1,
// longest dark L s, at T s; landed PRICE@DEPTH ...
void SkilledBot::LogRound(double now) {
    int32_t gold = 0;
    std::string catches;
    for (const Catch& c : landed_) {
        gold += c.price;
        catches += pf::Format(" {0}@{1:F0}", c.price, c.depth);
    }
    pf::LogInfo(pf::Format("bot: round {0}: {1} gold, {2:F1} s from the hold to the surface, deepest {3:F0} m, "
                           "light ran dry {4}, longest dark {5:F1} s, at {6:F1} s; landed{7}",
                           round_, gold, surfacedAt_ - diveStart_, deepest_, ranDry_ ? 1 : 0, longestDark_, now,
                           catches));
}

}  // namespace app
