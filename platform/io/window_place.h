#pragma once
// Where the desktop window sits and how large it is, kept in the settings store between runs as
// four integers ("Window.X", "Window.Y", "Window.Width", "Window.Height"). A place is read back
// only when all four are there and the size is one a window can have; anything else reads as no
// place, and the window opens at its default size in the middle of the screen.
#include <optional>

namespace pf {

class SettingsStore;

// In screen points.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

std::optional<WindowPlace> LoadWindowPlace(const SettingsStore& store);
// Sets the four keys; the caller flushes the store.
void SaveWindowPlace(SettingsStore& store, const WindowPlace& place);

}  // namespace pf
