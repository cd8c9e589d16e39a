#pragma once
// A label that shows the stored gold total ("menu.gold" of the string tables, shortened when big),
// kept up to date while it is shown: the shop over the menu spends from it, and the language may
// change under it.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class GoldTotalLabel : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<GoldTotalLabel>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    void OnLanguage() { stale_ = true; }

    int32_t shown_ = 0;
    bool stale_ = true;
};

}  // namespace deepline
