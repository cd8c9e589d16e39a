/*
 * Asks the store on each tick whether saves are failing, then opens the notice panel once and
 * closes it after a countdown on unscaled time.
 */
#include "Script/UI/SaveNotice.h"

#include "Script/UI/BasePanel.h"
#include "Script/UI/Strings.h"
#include "Script/UI/UIManager.h"
#include "platform/core/engine.h"
#include "platform/io/settings_store.h"

namespace deepline {

// Lives for the whole run, over every scene, like the manager.
void SaveNotice::OnCreate() { Owner().MarkPersistent(); }

void SaveNotice::OnTick() {
    if (shown_) {
        BasePanel* panel = panel_.Get();
        // The countdown stands still while the panel is gone or closed, so Close is not repeated
        // after time has run out.
        if (!panel || !panel->IsOpen()) return;
        openFor_ -= pf::Engine::Current().Clock().unscaledDeltaTime;
        if (openFor_ <= 0.0f) panel->Close();
        return;
    }
    const pf::SettingsStore* store = pf::SettingsStore::Current();
    if (!store || !store->SavesFailing()) return;
    // Set before the panel is requested, so a failed request is not repeated on every tick.
    shown_ = true;
    BasePanel* panel = UIManager::Instance()->GetOrCreatePanel(kPanelName, kPanelName, UIManager::UIRoot_Toast);
    if (!panel) return;
    panel_ = panel;
    panel->SetText("SaveNotice", strings::Text(kTextKey));
    panel->Open();
    openFor_ = noticeSeconds;
}

}  // namespace deepline
