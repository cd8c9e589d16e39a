/*
 * Reads the upgrade table from its data file, checks it as a whole, and answers lookups by name,
 * level and kind. Load hands out a table only after TableProblem finds nothing wrong, so shop and
 * purchase code can rely on known names, positive steps and non-empty price lists in a loaded
 * table. The kKinds list drives both the check of which upgrades are present and the translation
 * from name to kind.
 */
#include "Script/Progress/UpgradeTable.h"

#include <array>
#include <utility>

#include "platform/io/data_file.h"
#include "platform/base/log.h"
#include "platform/base/quoted_name.h"

namespace deepline {

namespace {

// The order matters: the first kRequiredKinds entries are mandatory. A new optional kind goes at
// the end, and the error text in TableProblem lists the names by hand.
constexpr std::array<std::pair<std::string_view, UpgradeKind>, 6> kKinds{{
    {"HookFishLimit", UpgradeKind::HookFishLimit},
    {"DiveSpeed", UpgradeKind::DiveSpeed},
    {"SpotlightMaxPower", UpgradeKind::SpotlightMaxPower},
    {"LightRange", UpgradeKind::LightRange},
    {"ReturnSpeed", UpgradeKind::ReturnSpeed},
    {"LineLength", UpgradeKind::LineLength},
}};
// The kinds every table lists; the later ones are optional.
constexpr size_t kRequiredKinds = 4;

std::optional<UpgradeKind> KindNamed(std::string_view name) {
    for (const auto& [known, kind] : kKinds)
        if (known == name) return kind;
    return std::nullopt;
}

// What is wrong with the table, as "field ...: what", or nothing.
std::optional<std::string> TableProblem(const UpgradeTable& table) {
    // Counts each known name over the whole table: two entries are refused for every kind, none
    // only for the first four.
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const std::string_view known = kKinds[k].first;
        int found = 0;
        for (const UpgradeOffer& offer : table.upgrades) found += offer.name == known ? 1 : 0;
        if (found > 1 || (found == 0 && k < kRequiredKinds))
            return "field upgrades: the upgrade " + pf::QuoteName(known) +
                   (found == 0 ? " is missing" : " is listed more than once");
    }
    for (size_t i = 0; i < table.upgrades.size(); ++i) {
        const UpgradeOffer& offer = table.upgrades[i];
        const std::string at = "field upgrades[" + std::to_string(i) + "]";
        if (!KindNamed(offer.name))
            return at + ".name: " + pf::QuoteName(offer.name) +
                   " is not an upgrade (HookFishLimit, DiveSpeed, SpotlightMaxPower, LightRange, ReturnSpeed or "
                   "LineLength)";
        if (offer.title.empty()) return at + ".title: missing (the shop shows it)";
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused as well.
        if (!(offer.step > 0.0f)) return at + ".step: must be above 0";
        if (offer.prices.empty()) return at + ".prices: missing (one price a level)";
        for (size_t level = 0; level < offer.prices.size(); ++level)
            if (offer.prices[level] < 0)
                return at + ".prices[" + std::to_string(level) + "]: a price may not be below 0";
    }
    return std::nullopt;
}

}  // namespace

// With three prices, level 0 gives the first, level 2 the last, and level 3 or a negative level
// gives none.
std::optional<int32_t> UpgradeOffer::PriceAfter(int32_t level) const {
    if (level < 0 || level >= MaxLevel()) return std::nullopt;
    return prices[static_cast<size_t>(level)];
}

// The fallback applies only to an offer whose name is unknown, which Load does not let through.
UpgradeKind UpgradeOffer::Kind() const { return KindNamed(name).value_or(UpgradeKind::HookFishLimit); }

std::optional<UpgradeTable> UpgradeTable::Load(pf::AssetLibrary& library) {
    UpgradeTable table;
    if (!pf::ReadDataFile(library, kFile, table)) return std::nullopt;
    // Only the first problem found is logged, so a file with several needs several passes.
    if (const std::optional<std::string> problem = TableProblem(table)) {
        pf::LogError(std::string(kFile) + ": " + *problem);
        return std::nullopt;
    }
    return table;
}

// The result points into the upgrades vector and is valid only while that vector is neither
// changed nor destroyed.
const UpgradeOffer* UpgradeTable::Find(std::string_view name) const {
    for (const UpgradeOffer& offer : upgrades)
        if (offer.name == name) return &offer;
    return nullptr;
}

}  // namespace deepline
