/*
 * Ties a toggle to the stored sound switch while enabled: OnEnable shows the value and subscribes,
 * and OnToggled stores each change.
 */
#include "Script/Audio/SoundToggle.h"

#include "Script/Audio/SoundSetting.h"
#include "platform/core/scene_object.h"
#include "platform/base/log.h"
#include "platform/ui/toggle.h"

namespace deepline {

void SoundToggle::OnEnable() {
    pf::Toggle* control = toggle ? toggle.Get() : Owner().GetBehaviour<pf::Toggle>();
    if (!control) {
        pf::LogWarning("[SoundToggle] no toggle on '" + Owner().Name() + "': the sound switch does nothing", this);
        return;
    }
    // Set silently and before subscribing, so showing the value never writes it to the store.
    control->SetIsOnWithoutNotify(StoredSoundOn());
    control->onValueChanged.Subscribe(this, &SoundToggle::OnToggled);
    bound = control;
}

void SoundToggle::OnDisable() {
    // Uses the toggle actually subscribed to, even if the field has changed since.
    if (pf::Toggle* control = bound.Get()) control->onValueChanged.Unsubscribe(this, &SoundToggle::OnToggled);
    bound.Reset();
}

void SoundToggle::OnToggled(bool on) { StoreSoundOn(on); }

}  // namespace deepline
