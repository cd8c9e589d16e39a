#pragma once
// A fish that switches on the float distance tracker when the hook lets it go (pushed off by the
// limit or landed at the surface), not when it is hooked: from the next return on, the distance the
// hook floats up earns layers of hook capacity. The tracker is made on first need.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishFloatBonusModule final : public FishModule {
public:
    static void DescribeFields(pf::FieldList<FishFloatBonusModule>& f);

    bool HasActivatedTracker() const { return m_HasActivatedTracker; }

    void OnPoolGet() override;
    void OnReleased(HookFish* hookFish) override;

    // Finds the tracker, or makes it on a persistent, never saved object, and activates it.
    static void ActivateFloatDistanceTracker();

private:
    bool m_HasActivatedTracker = false;
};

}  // namespace deepline
