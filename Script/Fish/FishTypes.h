#pragma once
// The fish and fish module behaviours by the names scene and template files give them.

namespace deepline {

// Adds this subsystem's behaviours to the type registry (called once, through RegisterGameTypes).
void RegisterFishTypes();

}  // namespace deepline
