#pragma once
// A place in a sea chunk where a light collectible may float. The looping sea brings its chunks
// back around the camera, and what floats in them should come back too: a collectible, once
// collected, is gone for good, so each time the slot passes out of the camera's sight (more than
// refillDistance above or below it) while empty, it makes a fresh one from its template with
// fillChance (drawn from the game's random source), so no pick-up ever pops into view and a deep
// dive meets them now and then rather than at every turn of the sea. The first draw is made on
// the slot's first frame.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class CollectibleSlot : public pf::Behaviour {
public:
    pf::TemplateRef collectible;   // none: the slot stays empty
    float refillDistance = 12.0f;  // world units between the slot and the camera, vertically
    float fillChance = 1.0f;       // 0..1, drawn each time the empty slot passes out of sight

    static void DescribeFields(pf::FieldList<CollectibleSlot>& f);

    // The collectible floating here now, or none.
    pf::SceneObject* Current() const { return current.Get(); }

protected:
    void OnFirstFrame() override;
    void OnTick() override;

private:
    bool InSight() const;
    // Makes a collectible with fillChance.
    void MaybeFill();

    pf::Handle<pf::SceneObject> current;
    bool wasInSight = true;
};

}  // namespace deepline
