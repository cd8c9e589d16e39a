#include "platform/io/window_place.h"

#include "platform/io/settings_store.h"

namespace pf {

namespace {

constexpr const char* kX = "Window.X";
constexpr const char* kY = "Window.Y";
constexpr const char* kWidth = "Window.Width";
constexpr const char* kHeight = "Window.Height";
// Sizes outside these are a hand-edited or damaged store, not a window anyone left.
constexpr int kSmallest = 120;
constexpr int kLargest = 16384;

bool Plausible(int size) { return size >= kSmallest && size <= kLargest; }

}  // namespace

std::optional<WindowPlace> LoadWindowPlace(const SettingsStore& store) {
    for (const char* key : {kX, kY, kWidth, kHeight})
        if (!store.HasKey(key)) return std::nullopt;
    const WindowPlace place{store.GetInt(kX), store.GetInt(kY), store.GetInt(kWidth), store.GetInt(kHeight)};
    if (!Plausible(place.width) || !Plausible(place.height)) return std::nullopt;
    return place;
}

void SaveWindowPlace(SettingsStore& store, const WindowPlace& place) {
    store.SetInt(kX, place.x);
    store.SetInt(kY, place.y);
    store.SetInt(kWidth, place.width);
    store.SetInt(kHeight, place.height);
}

}  // namespace pf
