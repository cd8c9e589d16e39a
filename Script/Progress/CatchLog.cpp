#include "Script/Progress/CatchLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/io/settings_store.h"

namespace deepline {

namespace {

constexpr const char* kDeepestDiveKey = "Record.DeepestDive";

std::string CountKey(std::string_view kind) { return "Catch." + std::string(kind) + ".Count"; }
std::string BestKey(std::string_view kind) { return "Catch." + std::string(kind) + ".Best"; }

int32_t WholeMetres(float depth) {
    if (!(depth > 0.0f)) return 0;
    return static_cast<int32_t>(std::min<double>(std::floor(depth), std::numeric_limits<int32_t>::max()));
}

}  // namespace

CatchEntry CatchOf(const pf::SettingsStore* store, std::string_view kind) {
    if (!store) return {};
    return {store->GetInt(CountKey(kind), 0), store->GetInt(BestKey(kind), 0)};
}

int32_t DeepestDive(const pf::SettingsStore* store) { return store ? store->GetInt(kDeepestDiveKey, 0) : 0; }

int32_t RecordRound(pf::SettingsStore* store, const std::vector<LandedFish>& landed, float depth) {
    if (!store) return 0;
    pf::SettingsStore::Values changes;
    for (const LandedFish& fish : landed) {
        const std::string countKey = CountKey(fish.kind);
        const auto counted = changes.find(countKey);
        const int32_t count = counted != changes.end() ? counted->second : store->GetInt(countKey, 0);
        if (count < std::numeric_limits<int32_t>::max()) changes[countKey] = count + 1;
        const std::string bestKey = BestKey(fish.kind);
        const auto noted = changes.find(bestKey);
        const int32_t best = noted != changes.end() ? noted->second : store->GetInt(bestKey, 0);
        changes[bestKey] = std::max(best, fish.price);
    }
    const int32_t metres = WholeMetres(depth);
    const bool deeper = metres > DeepestDive(store);
    if (deeper) changes[kDeepestDiveKey] = metres;
    if (changes.empty()) return 0;
    return store->WriteInts(changes) && deeper ? metres : 0;
}

}  // namespace deepline
