// The platform's type lists, gathered once. Plain calls rather than static initialisers, so no
// registration depends on the linker keeping an object file that nothing else refers to.
#include "platform/io/platform_types.h"

#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace pf {

void RegisterPlatformTypes() {
    static const bool registered = [] {
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace pf
