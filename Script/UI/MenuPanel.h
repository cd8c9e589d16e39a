#pragma once
// A panel opened over the main menu that shows stored state (the shop, the catch log): whoever
// opens it calls Refresh first, so it never shows what an earlier opening saw.
#include "Script/UI/BasePanel.h"

namespace deepline {

class MenuPanel : public BasePanel {
public:
    virtual void Refresh() = 0;
};

}  // namespace deepline
