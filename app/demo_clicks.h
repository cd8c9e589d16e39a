#pragma once
// The drawing demo scene's own behaviour type.

namespace app {

// Registers DemoClicks for assets/scenes/Demo.json.
void RegisterDemoTypes();

}  // namespace app
