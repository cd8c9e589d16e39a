/*
 * Compares the stored gold with the last amount written on each tick, and sets the label only when
 * the two differ or when enabling or a language change has marked the text stale.
 */
#include "Script/UI/GoldTotalLabel.h"

#include "Script/Hub/GameHub.h"
#include "Script/UI/Strings.h"
#include "platform/core/scene_object.h"
#include "platform/io/format.h"
#include "platform/io/settings_store.h"
#include "platform/ui/text_label.h"

namespace deepline {

void GoldTotalLabel::OnEnable() {
    stale_ = true;
    strings::LanguageChanged().Subscribe(this, &GoldTotalLabel::OnLanguage);
}

void GoldTotalLabel::OnDisable() { strings::LanguageChanged().Unsubscribe(this, &GoldTotalLabel::OnLanguage); }

void GoldTotalLabel::OnTick() {
    const pf::SettingsStore* store = pf::SettingsStore::Current();
    const int32_t gold = store ? store->GetInt(GameHub::PlayerGoldKey, 0) : 0;
    if (!stale_ && gold == shown_) return;
    pf::TextBase* label = Owner().GetBehaviour<pf::TextBase>();
    // Leaving before shown_ and stale_ are updated keeps the rewrite pending until there is a
    // label.
    if (!label) return;
    label->SetText(pf::Format(strings::Text("menu.gold"), strings::Short(gold)));
    shown_ = gold;
    stale_ = false;
}

}  // namespace deepline
