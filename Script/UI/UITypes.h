#pragma once
// The panel and label behaviours by the names scene and template files give them.

namespace deepline {

// Adds this subsystem's behaviours to the type registry (called once, through RegisterGameTypes).
void RegisterUITypes();

}  // namespace deepline
