#pragma once
// Upgrade levels in the settings store ("Upgrade.<name>", 32-bit integers) and what they do.
//
// Buying lowers "PlayerGoldTotal" and raises the level in one store write, so both change or
// neither does; a purchase that cannot be paid, or an upgrade at its highest level, writes
// nothing. Levels are applied to the hook data when a gameplay scene starts, through its setters,
// so the hook limit, speed and power notifications fire as for any other change. A level of 0
// leaves the hook data as the scene authored it. A stored level outside 0..highest (an edited
// file) reads as the nearest level in range.
#include <cstdint>
#include <string>

namespace pf {
class SettingsStore;
}

namespace deepline {

class HookData;
struct UpgradeOffer;
struct UpgradeTable;

enum class PurchaseResult { Bought, AtMaxLevel, NotEnoughGold, NotSaved };

std::string UpgradeLevelKey(const UpgradeOffer& offer);
int32_t UpgradeLevel(const pf::SettingsStore* store, const UpgradeOffer& offer);
// The next level of the upgrade, paid from the stored gold total.
PurchaseResult BuyUpgrade(pf::SettingsStore* store, const UpgradeOffer& offer);
// Raises the hook data by every stored level; call once per gameplay scene.
void ApplyUpgrades(const UpgradeTable& table, const pf::SettingsStore* store, HookData& data);

}  // namespace deepline
