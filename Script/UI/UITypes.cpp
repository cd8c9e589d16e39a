// The serialized fields of the panel and label behaviours, as scene and template files name them.
#include "Script/UI/UITypes.h"

#include "Script/UI/BasePanel.h"
#include "Script/UI/GoldCountUp.h"
#include "Script/UI/GoldTotalLabel.h"
#include "Script/UI/HoldPrompt.h"
#include "Script/UI/LanguageSwitch.h"
#include "Script/UI/MenuFishSwim.h"
#include "Script/UI/SaveNotice.h"
#include "Script/UI/UIManager.h"
#include "platform/core/serialize.h"

namespace deepline {

// The string is the key in the files and the pointer is the member it fills. Renaming the member
// needs no change to the files; changing the string does.
void BasePanel::DescribeFields(pf::FieldList<BasePanel>& f) { f.Field("isOpen", &BasePanel::isOpen); }

void GoldCountUp::DescribeFields(pf::FieldList<GoldCountUp>& f) { f.Field("countSeconds", &GoldCountUp::countSeconds); }

// The list stays empty, so files can set nothing on this behaviour.
void GoldTotalLabel::DescribeFields(pf::FieldList<GoldTotalLabel>&) {}

void HoldPrompt::DescribeFields(pf::FieldList<HoldPrompt>& f) { f.Field("pulseSeconds", &HoldPrompt::pulseSeconds); }

void LanguageSwitch::DescribeFields(pf::FieldList<LanguageSwitch>&) {}

void MenuFishSwim::DescribeFields(pf::FieldList<MenuFishSwim>& f) {
    // The calls are chained into one expression, so a further field goes before the closing
    // semicolon.
    f.Field("speed", &MenuFishSwim::speed)
        .Field("range", &MenuFishSwim::range)
        .Field("bob", &MenuFishSwim::bob)
        .Field("bobSeconds", &MenuFishSwim::bobSeconds);
}

void SaveNotice::DescribeFields(pf::FieldList<SaveNotice>& f) { f.Field("noticeSeconds", &SaveNotice::noticeSeconds); }

// Only the template list comes from the file; the index by name is built from it at run time.
void UIManager::DescribeFields(pf::FieldList<UIManager>& f) { f.Field("panelTemplates", &UIManager::panelTemplates); }

// Each behaviour described above also needs its line here, with the name that files use for it.
void RegisterUITypes() {
    pf::RegisterBehaviour<BasePanel>("BasePanel");
    pf::RegisterBehaviour<UIManager>("UIManager");
    pf::RegisterBehaviour<SaveNotice>("SaveNotice");
    pf::RegisterBehaviour<GoldCountUp>("GoldCountUp");
    pf::RegisterBehaviour<LanguageSwitch>("LanguageSwitch");
    pf::RegisterBehaviour<GoldTotalLabel>("GoldTotalLabel");
    pf::RegisterBehaviour<MenuFishSwim>("MenuFishSwim");
    pf::RegisterBehaviour<HoldPrompt>("HoldPrompt");
}

}  // namespace deepline
