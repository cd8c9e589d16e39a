/*
 * Keeps one flag, whether a round can be played, and combines it with the manager's pause state to
 * decide whether the button or the pause panel shows. Manager events set the flag, while clicks
 * and TogglePause only ask the manager to pause or resume. Refresh then compares what is wanted
 * with what is open, on every tick and straight after a request, so repeated calls change nothing.
 */
#include "Script/GamePlay/PauseControl.h"

#include "Script/GamePlay/GameManager.h"
#include "Script/UI/UIManager.h"
#include "platform/io/recording_offer.h"
#include "platform/ui/button.h"

namespace deepline {

void PauseControl::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->CanThrowHook.Subscribe(this, &PauseControl::OnRoundPlayable);
        gm->HookReachedTop.Subscribe(this, &PauseControl::OnRoundEnded);
    }
    Refresh();
}

void PauseControl::OnDisable() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->CanThrowHook.Unsubscribe(this, &PauseControl::OnRoundPlayable);
        gm->HookReachedTop.Unsubscribe(this, &PauseControl::OnRoundEnded);
    }
    // The flag must not survive a disable: once enabled again, the button waits for the next
    // CanThrowHook.
    inPlay = false;
    // The panel outlives this scene; it must not stay up over the next one.
    if (BasePanel* panel = PausePanel(false)) panel->Close();
}

void PauseControl::OnRoundPlayable() { inPlay = true; }
void PauseControl::OnRoundEnded() { inPlay = false; }

void PauseControl::OnTick() { Refresh(); }

void PauseControl::OnClick(const std::string& btnName) {
    if (btnName != pauseButtonName) return;
    GameManager* gm = GameManager::Instance();
    if (gm && inPlay) gm->PauseGame();
    Refresh();
}

void PauseControl::TogglePause() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Resuming does not ask for a round in play, so a pause that outlasted its round can still be
    // lifted.
    if (gm->IsPaused()) gm->ResumeGame();
    else if (inPlay) gm->PauseGame();
    Refresh();
}

void PauseControl::Refresh() {
    const GameManager* gm = GameManager::Instance();
    const bool paused = gm && gm->IsPaused();
    const bool panelWanted = paused && inPlay;
    // In play and running, only the button is open; in play and paused, only the panel; with the
    // round over, neither.
    if (inPlay && !paused) {
        if (!IsOpen()) Open();
    } else if (IsOpen()) {
        Close();
    }
    // The wish doubles as the permission to build, so the panel is first made at the first pause
    // in play.
    BasePanel* panel = PausePanel(panelWanted);
    if (!panel || panel->IsOpen() == panelWanted) return;
    if (panelWanted) panel->Open();
    else panel->Close();
}

BasePanel* PauseControl::PausePanel(bool make) {
    if (!UIManager::HasInstance()) return nullptr;
    UIManager* ui = UIManager::Instance();
    BasePanel* panel = nullptr;
    // Without make, a panel that was never built comes back as null, which callers take as nothing
    // to close.
    if (ui->TryGetPanel(c_PausePanelName, panel) || !make) return panel;
    panel = ui->GetOrCreatePanel(c_PausePanelTemplate, c_PausePanelName, UIManager::UIRoot_Scene);
    if (!panel) return nullptr;
    // Once, on the panel's making; the buttons outlive this scene and reach the manager by instance.
    if (pf::Button* resume = panel->GetButton("Resume"))
        resume->onClick.Subscribe([] { if (GameManager* gm = GameManager::Instance()) gm->ResumeGame(); }, panel);
    if (pf::Button* back = panel->GetButton("Back"))
        back->onClick.Subscribe([] { if (GameManager* gm = GameManager::Instance()) gm->LeaveRound(); }, panel);
    // Only a run whose recording can be handed over (a browser that records) offers it.
    if (pf::Button* save = panel->GetButton(c_SaveReplayButton)) save->onClick.Subscribe([] { pf::OfferRecording(); }, panel);
    panel->SetButtonVisible(c_SaveReplayButton, pf::CanOfferRecording());
    return panel;
}

}  // namespace deepline
