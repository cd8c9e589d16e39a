#pragma once
// The catch log in the settings store: per fish kind how many were landed ("Catch.<kind>.Count")
// and the best price one fetched ("Catch.<kind>.Best"), and the deepest dive in whole metres
// ("Record.DeepestDive"). A kind is the fish's name, which is its template's.
//
// A round is recorded once, at the surface, from the fish the carrier lands: fish let go over the
// limit or released on the way are no longer on the hook then, so they are not counted. The
// round's fish and its depth go to the store in one write with the round's gold (GameManager). A dive is a record only when it went
// deeper, in whole metres, than the stored record.
#include <cstdint>
#include <string>

#include "platform/io/settings_store.h"
#include <string_view>
#include <vector>

namespace deepline {

struct LandedFish {
    std::string kind;
    int32_t price = 0;
};

struct CatchEntry {
    int32_t count = 0;
    int32_t bestPrice = 0;
};

CatchEntry CatchOf(const pf::SettingsStore* store, std::string_view kind);
int32_t DeepestDive(const pf::SettingsStore* store);

// Notes the landed fish and the dive's depth in `changes`, for the round's one store write; the
// new record in whole metres when the dive went deeper than ever, else 0.
int32_t NoteRound(const pf::SettingsStore* store, const std::vector<LandedFish>& landed, float depth,
                  pf::SettingsStore::Values& changes);

}  // namespace deepline
