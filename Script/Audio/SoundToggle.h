#pragma once
// The main menu's sound switch: a behaviour beside a toggle that shows the stored "SoundOn" when
// the menu opens and stores every change the player makes (see SoundSetting.h).
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"

namespace pf {
class Toggle;
}

namespace deepline {

class SoundToggle : public pf::Behaviour {
public:
    // none: the toggle on the same object
    pf::Handle<pf::Toggle> toggle;

    static void DescribeFields(pf::FieldList<SoundToggle>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToggled(bool on);

    pf::Handle<pf::Toggle> bound;
};

}  // namespace deepline
