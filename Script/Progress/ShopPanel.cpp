#include "Script/Progress/ShopPanel.h"

#include "Script/Hub/GameHub.h"
#include "Script/Progress/Upgrades.h"
#include "platform/io/asset_library.h"
#include "platform/io/format.h"
#include "platform/core/serialize.h"
#include "platform/io/settings_store.h"

namespace deepline {

namespace {

constexpr std::string_view kBuyPrefix = "Buy_";

}  // namespace

void ShopPanel::DescribeFields(pf::FieldList<ShopPanel>& f) { f.Inherit<BasePanel>(); }
void ShopPanel::Refresh() {
    if (!table_)
        if (pf::AssetLibrary* library = pf::AssetLibrary::Current()) table_ = UpgradeTable::Load(*library);
    const pf::SettingsStore* store = pf::SettingsStore::Current();
    ShowMessage(std::string());
    SetText("ShopGold", pf::Format("Gold: {0}", GameHub::StoredGold(store)));
    if (!table_) {
        ShowMessage(pf::Format("The shop is closed: {0} cannot be read", UpgradeTable::kFile));
        return;
    }
    for (const UpgradeOffer& offer : table_->upgrades) {
        const int32_t level = UpgradeLevel(store, offer);
        SetText("Title_" + offer.name, offer.title);
        SetText("Level_" + offer.name, pf::Format("Lv {0}/{1}", level, offer.MaxLevel()));
        const std::optional<int32_t> price = offer.PriceAfter(level);
        SetText("Price_" + offer.name, price ? pf::Format("{0} gold", *price) : std::string("MAX"));
    }
}

void ShopPanel::OnClick(const std::string& btnName) {
    if (!btnName.starts_with(kBuyPrefix) || !table_) return;
    if (const UpgradeOffer* offer = table_->Find(std::string_view(btnName).substr(kBuyPrefix.size()))) Buy(*offer);
}

void ShopPanel::Buy(const UpgradeOffer& offer) {
    pf::SettingsStore* store = pf::SettingsStore::Current();
    const int32_t level = UpgradeLevel(store, offer);
    const int32_t price = offer.PriceAfter(level).value_or(0);
    const int32_t gold = GameHub::StoredGold(store);
    switch (BuyUpgrade(store, offer)) {
        case PurchaseResult::Bought:
            Refresh();
            ShowMessage(pf::Format("{0}: Lv {1}", offer.title, level + 1));
            return;
        case PurchaseResult::AtMaxLevel:
            ShowMessage(pf::Format("{0} is at MAX", offer.title));
            return;
        case PurchaseResult::NotEnoughGold:
            ShowMessage(pf::Format("Not enough gold: {0} costs {1}, you have {2}", offer.title, price, gold));
            return;
        case PurchaseResult::NotSaved:
            ShowMessage("The purchase could not be saved; no gold was spent");
            return;
    }
}

void ShopPanel::ShowMessage(const std::string& text) { SetText("ShopMessage", text); }

}  // namespace deepline
