/*
 * Reads the catch records from the settings store and works out what a round changes in them.
 * NoteRound writes nothing to the store; it fills the caller's map, which it consults before the
 * store. CatchOf and DeepestDive see stored values alone.
 */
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
    // Negative depths and NaN both give 0. Above that 12.9 becomes 12, and the cap keeps the cast
    // within the integer's range.
    if (!(depth > 0.0f)) return 0;
    return static_cast<int32_t>(std::min<double>(std::floor(depth), std::numeric_limits<int32_t>::max()));
}

// A stored count, price or depth below 0 (an edited file) reads as 0: the game never makes one.
int32_t Stored(const pf::SettingsStore& store, std::string_view key) { return std::max(store.GetInt(key, 0), 0); }

}  // namespace

CatchEntry CatchOf(const pf::SettingsStore* store, std::string_view kind) {
    if (!store) return {};
    return {Stored(*store, CountKey(kind)), Stored(*store, BestKey(kind))};
}

int32_t DeepestDive(const pf::SettingsStore* store) { return store ? Stored(*store, kDeepestDiveKey) : 0; }

int32_t NoteRound(const pf::SettingsStore* store, const std::vector<LandedFish>& landed, float depth,
                  pf::SettingsStore::Values& changes) {
    if (!store) return 0;
    for (const LandedFish& fish : landed) {
        const std::string countKey = CountKey(fish.kind);
        const auto counted = changes.find(countKey);
        // An earlier fish of this round may have noted the kind already: with 4 stored, two of a
        // kind note 5 and then 6.
        const int32_t count = counted != changes.end() ? counted->second : Stored(*store, countKey);
        if (count < std::numeric_limits<int32_t>::max()) changes[countKey] = count + 1;
        const std::string bestKey = BestKey(fish.kind);
        const auto noted = changes.find(bestKey);
        const int32_t best = noted != changes.end() ? noted->second : Stored(*store, bestKey);
        changes[bestKey] = std::max(best, fish.price);
    }
    const int32_t metres = WholeMetres(depth);
    // Equalling the record is not enough: with 120 stored, a dive to 120.8 counts as 120 and notes
    // nothing.
    if (metres <= DeepestDive(store)) return 0;
    changes[kDeepestDiveKey] = metres;
    return metres;
}

}  // namespace deepline
