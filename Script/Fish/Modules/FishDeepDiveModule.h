#pragma once
// A fish that makes the hook hold on: when it is hooked it adds a hold-return flag to the hook
// controller. It never removes the flag; the controller clears its flags when the hook is back.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishDeepDiveModule final : public FishModule {
public:
    static void DescribeFields(pf::FieldList<FishDeepDiveModule>& f);

    void OnHooked(HookFish* hookFish) override;
};

}  // namespace deepline
