#pragma once
// Tells the player once, on screen, that progress is not being saved: the first time the settings
// store's saves fail (a full disk, a folder that cannot be written), the notice panel
// ("UI_SaveNotice", over every scene) shows its one text for noticeSeconds of real time, then
// closes. The log says why; the notice only says that gold and catches are not being kept.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class BasePanel;

class SaveNotice : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<SaveNotice>& f);

    // The notice's text in the string tables.
    static constexpr const char* kTextKey = "notice.notSaved";
    static constexpr const char* kPanelName = "UI_SaveNotice";

    float noticeSeconds = 6.0f;

    bool Shown() const { return shown_; }

protected:
    void OnCreate() override;
    void OnTick() override;

private:
    pf::Handle<BasePanel> panel_;
    bool shown_ = false;
    float openFor_ = 0.0f;  // real seconds the panel stays open
};

}  // namespace deepline
