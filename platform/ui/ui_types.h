#pragma once
// The UI behaviours by the names scene and template files give them.

namespace pf {

// Adds the canvas, hit tester, layout rectangle, visibility group and every control to the type
// registry (called once, through RegisterPlatformTypes).
void RegisterUiTypes();

}  // namespace pf
