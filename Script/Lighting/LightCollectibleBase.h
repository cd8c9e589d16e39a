#pragma once
// A collectible that floats in the sea and feeds the spotlight when the moving hook touches it.
// The touch arrives as a trigger entry on the collectible's 2D collider (one is added when the
// object has none). It counts when the other collider belongs to a hook controller, or to a
// hooked-fish carrier (so fish riding on the hook count too), and that hook is diving or
// returning; an idle hook and one holding at the bottom collect nothing. A collected collectible
// logs "[name] 被鱼钩收集" and destroys its object after destroyDelay seconds, even when it had no
// spotlight system to feed. There is no collected mark: a second touch before the object is gone
// collects again.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class HookController;
class SpotlightSystem;

class LightCollectibleBase : public pf::Behaviour {
public:
    std::string collectibleName = "收集物";
    bool autoCollectOnTouch = true;
    float destroyDelay = 0.1f;  // seconds; 0 or less destroys at once

    static void DescribeFields(pf::FieldList<LightCollectibleBase>& f);

    const std::string& CollectibleName() const { return collectibleName; }

protected:
    void OnCreate() override;
    // Finds the spotlight system.
    void OnFirstFrame() override;
    void OnTriggerEntry(pf::Collider& other) override;
    // The collectible's effect on the collecting hook; nothing without a spotlight system.
    virtual void OnCollected(HookController& hook) = 0;

    pf::Handle<SpotlightSystem> spotlightSystem;
};

}  // namespace deepline
