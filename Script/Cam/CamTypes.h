#pragma once
// The camera behaviours by the names scene and template files give them.

namespace deepline {

// Adds this subsystem's behaviours to the type registry (called once, through RegisterGameTypes).
void RegisterCamTypes();

}  // namespace deepline
