#pragma once
// --bot skilled (or careless) with --autoplay ROUNDS: plays rounds as a good player would, through
// the real input path, deciding from what the screen shows (BotView).
//
// A round: hold to dive with the pointer in the lane whose fish ahead add most (a fish's price,
// less what a full hook lets go for it, over the seconds to reach it); let go at the target depth
// (the line's end, or as deep as a round of kLongestRound seconds allows at the hook's speeds),
// when the hook turns back by itself, or, for the skilled bot, when the spotlight's power would
// not last the way back up (once on, it shines to the surface; kLightMargin seconds to spare), which
// it also weighs just above the depth where the light comes on, so a light too weak is never lit.
// The careless bot ignores the light. On the way up it holds again to steer by the same lanes and
// lets go just under the surface.
//
// The shop: at the start, and after a round whose gold total reaches the cheapest price it last
// saw, it goes "Back" to the menu, opens "Shop" and buys the cheapest next level it can afford
// (the upper row on a tie), again until it can afford none, then closes the shop and starts.
//
// Every round it logs one line for the balance tool (see LogRound), and one per purchase:
//   bot: bought NAME level L for P gold at T s
// A step that cannot be done in kStepTimeLimit seconds fails the run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_view.h"
#include "app/round_player.h"

namespace app {

class SkilledBot final : public RoundPlayer {
public:
    static constexpr double kSettleTime = 0.5;    // before each dive, once the hook may be thrown
    static constexpr double kShopPause = 0.25;    // between taps in the shop, for the panel to follow
    static constexpr float kLongestRound = 80.0f;  // seconds from the hold to the surface it plans for
    static constexpr float kLightMargin = 3.0f;   // seconds of light kept for the way up
    static constexpr float kLightLookahead = 2.0f;  // metres above the light's depth where it decides to go on
    static constexpr float kLetGoDepth = 4.0f;    // metres under the rod where it stops steering up

    // Reads a shop price label in the shown language; none for a label without a price ("MAX").
    using PriceReader = std::function<std::optional<ShownPrice>(const std::string& label)>;

    // `careless`: never turns back for the light. `upgradeNames`: the shop's rows, top to bottom.
    // `readView` fills what the screen shows this frame (none: the bot sees no round).
    SkilledBot(int rounds, bool careless, std::vector<std::string> upgradeNames,
               std::function<void(BotView&)> readView, PriceReader readPrice, pf::InputScriptControls ui);

    Status Advance(double now, pf::PointerInput& input, pf::Vec2 screenSize) override;

private:
    enum class Step { AwaitMenu, Shop, AwaitHook, Settle, Dive, Rise, AwaitResult, Finished };

    struct Catch {
        pf::ObjectId id;
        int32_t price;
        float depth;  // where it was hooked
    };

    void Enter(Step step, double now);
    Status ShopStep(double now, pf::PointerInput& input);
    void StartDive(double now, pf::PointerInput& input, pf::Vec2 screenSize);
    bool DiveStep(double now, pf::PointerInput& input);
    void RiseStep(pf::PointerInput& input, float screenHeight);
    void Watch(double now);
    // The pointer's x for the best lane ahead (below when diving, above when rising); the hook's x when none.
    float SteerX(bool diving) const;
    bool LightRunsShort() const;
    void LogRound(double now);

    bool careless_;
    std::vector<std::string> upgradeNames_;
    std::function<void(BotView&)> readView_;
    PriceReader readPrice_;
    BotView view_;
    Step step_ = Step::AwaitMenu;
    bool shopDue_ = true;  // the first visit reads the prices
    int32_t cheapestPrice_ = 0;  // the cheapest next level last seen; negative: the shop is bought out
    double lastShopTap_ = -1.0;

    // The round in play.
    float targetDepth_ = 0.0f;
    double diveStart_ = 0.0;
    double surfacedAt_ = 0.0;
    float deepest_ = 0.0f;
    bool ranDry_ = false;
    double darkSince_ = -1.0;
    double longestDark_ = 0.0;
    std::vector<Catch> onHook_;
    std::vector<Catch> landed_;
};

}  // namespace app
