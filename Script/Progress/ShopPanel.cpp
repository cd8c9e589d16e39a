/*
 * Fills the shop's labels and buy buttons from the upgrade table and the settings store, and turns
 * button taps into purchases. Once loaded, the table is kept for the panel's life, while gold and
 * levels are read from the store at each pass. A tap runs from OnClick through Buy to BuyUpgrade,
 * whose result picks the message; a successful purchase also refills the whole panel.
 */
#include "Script/Progress/ShopPanel.h"

#include "Script/Hub/GameHub.h"
#include "Script/Progress/Upgrades.h"
#include "Script/UI/Strings.h"
#include "platform/io/asset_library.h"
#include "platform/io/format.h"
#include "platform/io/settings_store.h"
#include "platform/ui/graphic.h"

namespace deepline {

namespace {

// Refresh spells the same prefix out when it looks up the button images, so the two must change
// together.
constexpr std::string_view kBuyPrefix = "Buy_";

// The buy button's look says whether the next level can be had now.
const pf::Color kBuyable{0.09f, 0.64f, 0.71f, 1.0f};
const pf::Color kTooDear{0.17f, 0.26f, 0.35f, 1.0f};
const pf::Color kTopped{0.48f, 0.36f, 0.07f, 1.0f};
const pf::Color kLabel{0.94f, 0.98f, 1.0f, 1.0f};
const pf::Color kDimLabel{0.55f, 0.66f, 0.74f, 1.0f};
const pf::Color kToppedLabel{1.0f, 0.85f, 0.4f, 1.0f};

// The table's title of the upgrade, else the one the upgrades file gives.
std::string TitleOf(const UpgradeOffer& offer) { return strings::TextOr("upgrade." + offer.name, offer.title); }

// What one more level does: {0} is the step, {1} the step in percent.
std::string EffectOf(const UpgradeOffer& offer) {
    // Rounded to what a float holds, so a step of 0.3 reads "+30%", not "+30.000002%".
    return pf::Format(strings::TextOr("upgrade." + offer.name + ".effect", ""), pf::Significant(offer.step),
                      pf::Significant(offer.step * 100.0f));
}

}  // namespace

void ShopPanel::Refresh() {
    if (!table_)
        if (pf::AssetLibrary* library = pf::AssetLibrary::Current()) table_ = UpgradeTable::Load(*library);
    const pf::SettingsStore* store = pf::SettingsStore::Current();
    const int32_t gold = GameHub::StoredGold(store);
    // Clearing the message here means a caller that wants one to stay must show it after Refresh,
    // as Buy does.
    ShowMessage(std::string());
    SetText("ShopGold", pf::Format(strings::Text("shop.gold"), strings::Short(gold)));
    // The gold total is already up to date at this point; without a table the rows keep the texts
    // they had.
    if (!table_) {
        ShowMessage(pf::Format(strings::Text("shop.closed"), UpgradeTable::kFile));
        return;
    }
    for (const UpgradeOffer& offer : table_->upgrades) {
        const int32_t level = UpgradeLevel(store, offer);
        // An empty price is how the rows below recognise the highest level. With prices {10, 20},
        // level 1 gives 20 and level 2 gives none.
        const std::optional<int32_t> price = offer.PriceAfter(level);
        SetText("Title_" + offer.name, TitleOf(offer));
        SetText("Level_" + offer.name, pf::Format(strings::Text("shop.level"), level, offer.MaxLevel()));
        SetText("Effect_" + offer.name, price ? EffectOf(offer) : strings::Text("shop.max_effect"));
        const std::string priceLabel = "Price_" + offer.name;
        if (!price) {
            SetText(priceLabel, strings::Text("shop.max"));
        } else {
            SetText(priceLabel, pf::Format(strings::Text(*price <= gold ? "shop.price" : "shop.unaffordable"),
                                           strings::Short(*price)));
        }
        // A price equal to the gold counts as buyable, the same limit BuyUpgrade applies.
        const bool buyable = price && *price <= gold;
        SetTextColor(priceLabel, !price ? kToppedLabel : buyable ? kLabel : kDimLabel);
        if (const auto button = images.find("Buy_" + offer.name); button != images.end())
            if (pf::Image* image = button->second.Get()) image->color = !price ? kTopped : buyable ? kBuyable : kTooDear;
    }
}

void ShopPanel::OnLanguageChanged() { Refresh(); }

void ShopPanel::OnClick(const std::string& btnName) {
    // "Buy_LineLength" leaves "LineLength" to look up; buttons without the prefix and names that
    // are not in the table do nothing here.
    if (!btnName.starts_with(kBuyPrefix) || !table_) return;
    if (const UpgradeOffer* offer = table_->Find(std::string_view(btnName).substr(kBuyPrefix.size()))) Buy(*offer);
}

void ShopPanel::Buy(const UpgradeOffer& offer) {
    pf::SettingsStore* store = pf::SettingsStore::Current();
    // Level, price and gold are read before the purchase because BuyUpgrade changes the store; the
    // success message therefore shows level + 1.
    const int32_t level = UpgradeLevel(store, offer);
    // The 0 stands in only at the highest level, where the message shown does not use the price.
    const int32_t price = offer.PriceAfter(level).value_or(0);
    const int32_t gold = GameHub::StoredGold(store);
    switch (BuyUpgrade(store, offer)) {
        case PurchaseResult::Bought:
            Refresh();
            ShowMessage(pf::Format(strings::Text("shop.bought"), TitleOf(offer), level + 1));
            return;
        case PurchaseResult::AtMaxLevel:
            ShowMessage(pf::Format(strings::Text("shop.at_max"), TitleOf(offer)));
            return;
        case PurchaseResult::NotEnoughGold:
            ShowMessage(pf::Format(strings::Text("shop.not_enough"), TitleOf(offer), price, gold));
            return;
        case PurchaseResult::NotSaved:
            ShowMessage(strings::Text("shop.not_saved"));
            return;
    }
}

void ShopPanel::ShowMessage(const std::string& text) { SetText("ShopMessage", text); }

}  // namespace deepline
