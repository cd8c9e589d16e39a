/*
 * While enabled, each click of the button on the same object switches to the language after the
 * current one and stores the choice.
 */
#include "Script/UI/LanguageSwitch.h"

#include "Script/UI/Strings.h"
#include "platform/base/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace deepline {

void LanguageSwitch::OnEnable() {
    pf::Button* button = Owner().GetBehaviour<pf::Button>();
    if (!button) {
        pf::LogWarning("[LanguageSwitch] no button on '" + Owner().Name() + "': the language switch does nothing", this);
        return;
    }
    button->onClick.Subscribe(this, &LanguageSwitch::OnPressed);
    // Kept so OnDisable unsubscribes from the button that was subscribed, without looking it up
    // again.
    bound = button;
}

void LanguageSwitch::OnDisable() {
    if (pf::Button* button = bound.Get()) button->onClick.Unsubscribe(this, &LanguageSwitch::OnPressed);
    bound.Reset();
}

void LanguageSwitch::OnPressed() { strings::UseAndStore(strings::Next()); }

}  // namespace deepline
