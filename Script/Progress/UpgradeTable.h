#pragma once
// The shop's upgrades as data: for each upgrade its name (the key "Upgrade.<name>" in the settings
// store), the title the shop shows, what one level does in words, the step one level adds to the
// hook, and the price of every level in order (so the number of prices is the highest level).
// Read from data/upgrades.json; the first four kinds must each be listed once, the later ones at
// most once, and prices may not be negative. A file that breaks a rule is reported naming the
// file and the field, and reads as no table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/serialize_fwd.h"

namespace pf {
class AssetLibrary;
}

namespace deepline {

// What an upgrade raises on the hook data.
enum class UpgradeKind { HookFishLimit, DiveSpeed, SpotlightMaxPower, LightRange, ReturnSpeed, LineLength };

struct UpgradeOffer {
    std::string name;
    std::string title;
    std::string effect;  // what one level does, e.g. "+1 fish on the hook"
    float step = 0.0f;
    std::vector<int32_t> prices;

    static void DescribeFields(pf::FieldList<UpgradeOffer>& f);

    int32_t MaxLevel() const { return static_cast<int32_t>(prices.size()); }
    // The price of the level after `level`; none at the highest level.
    std::optional<int32_t> PriceAfter(int32_t level) const;
    UpgradeKind Kind() const;
};

struct UpgradeTable {
    static constexpr const char* kFile = "data/upgrades.json";

    std::vector<UpgradeOffer> upgrades;

    static void DescribeFields(pf::FieldList<UpgradeTable>& f);

    // The table of the assets folder; none (logged) when it cannot be read or breaks a rule.
    static std::optional<UpgradeTable> Load(pf::AssetLibrary& library);
    const UpgradeOffer* Find(std::string_view name) const;
};

}  // namespace deepline
