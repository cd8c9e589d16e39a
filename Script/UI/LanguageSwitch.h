#pragma once
// The main menu's language switch: a behaviour beside a button that moves the game to the next
// language of the string tables and keeps the choice in the store (Strings.h). The button's
// label, "@language.name", shows the language in its own words.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"

namespace pf {
class Button;
}

namespace deepline {

class LanguageSwitch : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<LanguageSwitch>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPressed();

    pf::Handle<pf::Button> bound;
};

}  // namespace deepline
