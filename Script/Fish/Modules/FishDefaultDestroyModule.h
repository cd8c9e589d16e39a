#pragma once
// The plain surfacing outcome: a landed fish goes straight back to the spawner's pool (or, with no
// spawner, its object is destroyed). Subscribed to the hook module's surface event exactly while
// the fish is out of the pool.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishHookModule;
class FishManager;

class FishDefaultDestroyModule : public FishModule {
public:
    static void DescribeFields(pf::FieldList<FishDefaultDestroyModule>& f);

    void OnInit() override;
    void OnPoolGet() override;
    void OnPoolReturn() override;

    void OnFishSurface(HookFish* hook);

private:
    pf::Handle<FishHookModule> hookModule;
    pf::Handle<FishManager> fishManager;
};

}  // namespace deepline
