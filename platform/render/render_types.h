#pragma once
// The drawing behaviours by the names scene and template files give them.

namespace pf {

// Adds Camera, SpriteRenderer, LineRenderer, Light2D and ParticleEffect to the type registry
// (called once, through RegisterPlatformTypes).
void RegisterRenderTypes();

}  // namespace pf
