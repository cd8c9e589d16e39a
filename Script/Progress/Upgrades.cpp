/*
 * Keeps the bought level of each upgrade in the settings store, sells the next one for stored
 * gold, and adds the levels to a scene's hook data. Buying and applying both read levels through
 * UpgradeLevel, so they agree on the clamped value. Nothing is cached here: the store is the only
 * state that lasts between calls.
 */
#include "Script/Progress/Upgrades.h"

#include <algorithm>
#include <cmath>

#include "Script/Hub/GameHub.h"
#include "Script/Hook/HookData.h"
#include "Script/Progress/UpgradeTable.h"
#include "platform/io/settings_store.h"

namespace deepline {

std::string UpgradeLevelKey(const UpgradeOffer& offer) { return "Upgrade." + offer.name; }

int32_t UpgradeLevel(const pf::SettingsStore* store, const UpgradeOffer& offer) {
    // Without a store, or for an upgrade never bought, the level is 0.
    const int32_t stored = store ? store->GetInt(UpgradeLevelKey(offer), 0) : 0;
    return std::clamp(stored, 0, offer.MaxLevel());
}

PurchaseResult BuyUpgrade(pf::SettingsStore* store, const UpgradeOffer& offer) {
    const int32_t level = UpgradeLevel(store, offer);
    const std::optional<int32_t> price = offer.PriceAfter(level);
    // The level is checked before the gold, so a finished upgrade reports AtMaxLevel even to a
    // player with no gold.
    if (!price) return PurchaseResult::AtMaxLevel;
    const int32_t gold = GameHub::StoredGold(store);
    if (gold < *price) return PurchaseResult::NotEnoughGold;
    if (!store) return PurchaseResult::NotSaved;  // only a free level gets here without a store
    // With 50 gold, a price of 20 and level 1, this writes 30 gold and level 2 together.
    const bool saved = store->WriteInts({{GameHub::PlayerGoldKey, gold - *price}, {UpgradeLevelKey(offer), level + 1}});
    return saved ? PurchaseResult::Bought : PurchaseResult::NotSaved;
}

void ApplyUpgrades(const UpgradeTable& table, const pf::SettingsStore* store, HookData& data) {
    for (const UpgradeOffer& offer : table.upgrades) {
        const int32_t level = UpgradeLevel(store, offer);
        // Skipping level 0 keeps the setters, and so their notifications, from running for a raise
        // of nothing.
        if (level == 0) continue;
        // The total over all levels is added to the current value, so a second call on the same
        // data would raise it again.
        const float raise = offer.step * static_cast<float>(level);
        switch (offer.Kind()) {
            case UpgradeKind::HookFishLimit:
                // The total is rounded, not each step: a step of 0.4 at level 3 makes 1.2 and adds
                // 1 fish, where rounding per level would add none.
                data.SetHookFishLimit(data.hookFishLimit + static_cast<int>(std::lround(raise)));
                break;
            case UpgradeKind::DiveSpeed:
                data.SetDiveSpeed(data.diveSpeed + raise);
                break;
            case UpgradeKind::SpotlightMaxPower:
                data.AddSpotlightMaxPower(raise);
                break;
            case UpgradeKind::LightRange:
                // No setter and no notification: the light parts read it when a bulb is collected.
                data.bulbRangeBonus += raise;
                break;
            case UpgradeKind::ReturnSpeed:
                data.SetReturnSpeed(data.returnSpeed + raise);
                break;
            case UpgradeKind::LineLength:
                // A line without an end keeps none.
                if (data.lineLength >= 0.0f) data.SetLineLength(data.lineLength + raise);
                break;
        }
    }
}

}  // namespace deepline
