/*
 * Activates the shared distance tracker at a fish's first release after OnPoolGet. The flag
 * belongs to the fish, while the tracker is shared by all of them.
 */
#include "Script/Fish/Modules/FishFloatBonusModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/FloatDistanceTracker.h"
#include "platform/core/engine.h"

namespace deepline {

void FishFloatBonusModule::OnPoolGet() { m_HasActivatedTracker = false; }

void FishFloatBonusModule::OnReleased(HookFish* /*hookFish*/) {
    if (m_HasActivatedTracker) return;
    ActivateFloatDistanceTracker();
    m_HasActivatedTracker = true;
}

void FishFloatBonusModule::ActivateFloatDistanceTracker() {
    FloatDistanceTracker* tracker = FloatDistanceTracker::Instance();
    if (!tracker) {
        pf::SceneObject* object = pf::Engine::Current().CreateObject("FloatDistanceTracker");
        object->MarkPersistent();
        object->SetNotSaved(true);
        tracker = object->AddBehaviour<FloatDistanceTracker>();
    }
    // An existing tracker takes this path too; Activate returns at once when already active, so
    // further fish leave its account untouched.
    tracker->Activate();
}

}  // namespace deepline
