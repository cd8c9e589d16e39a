/*
 * Keeps a window's position and size as four integers in the settings store and reads them back as
 * one unit. Saving changes the store's values in memory, where a later load from the same store
 * already sees them.
 */
#include "platform/io/window_place.h"

#include "platform/io/settings_store.h"

namespace pf {

namespace {

constexpr const char* kPlaceXKey = "Window.X";
constexpr const char* kPlaceYKey = "Window.Y";
constexpr const char* kPlaceWidthKey = "Window.Width";
constexpr const char* kPlaceHeightKey = "Window.Height";
// Sizes outside these are a hand-edited or damaged store, not a window anyone left.
constexpr int kSmallestWindow = 120;
constexpr int kLargestWindow = 16384;

bool PlausibleWindowSize(int size) { return size >= kSmallestWindow && size <= kLargestWindow; }

}  // namespace

std::optional<WindowPlace> LoadWindowPlace(const SettingsStore& store) {
    // GetInt gives 0 for an absent key, which would pass for a real x or y, so presence is tested
    // first.
    for (const char* key : {kPlaceXKey, kPlaceYKey, kPlaceWidthKey, kPlaceHeightKey})
        if (!store.HasKey(key)) return std::nullopt;
    const WindowPlace place{store.GetInt(kPlaceXKey), store.GetInt(kPlaceYKey), store.GetInt(kPlaceWidthKey), store.GetInt(kPlaceHeightKey)};
    // Both limits are inclusive: 120 and 16384 pass, while 119 or 16385 rejects the whole place.
    if (!PlausibleWindowSize(place.width) || !PlausibleWindowSize(place.height)) return std::nullopt;
    return place;
}

void SaveWindowPlace(SettingsStore& store, const WindowPlace& place) {
    store.SetInt(kPlaceXKey, place.x);
    store.SetInt(kPlaceYKey, place.y);
    store.SetInt(kPlaceWidthKey, place.width);
    store.SetInt(kPlaceHeightKey, place.height);
}

}  // namespace pf
