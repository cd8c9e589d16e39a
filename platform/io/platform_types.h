#pragma once
// Every behaviour type of the platform, by the names scene and template files give them.

namespace pf {

// Registers the physics, drawing and UI behaviours; a second call does nothing. The scene and
// template reader and writer call it before they look a type up, so a program that reads files
// always knows the platform's types, whatever it links or includes.
void RegisterPlatformTypes();

}  // namespace pf
