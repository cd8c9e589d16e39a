#pragma once
// The HUD's pause button and the pause panel it opens. The button shows while a round can be
// played (from the manager's CanThrowHook to its HookReachedTop) and the game is not paused; a
// click, or the Escape key through TogglePause, calls the manager's PauseGame. The pause panel
// ("Resume", "Back") follows the manager's pause state every frame, so a pause from anywhere (the
// window or the page losing focus) shows it too, and a resume from anywhere hides it. It is not
// shown for a pause after the round has ended: the result panel comes on its own time then.
// The panel is made once through the UI manager and outlives the gameplay scene, so its buttons
// call the manager by its instance, not through this behaviour.
#include <string>

#include "Script/UI/BasePanel.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class PauseControl final : public BasePanel {
public:
    static constexpr const char* c_PausePanelTemplate = "UI_Pause";
    static constexpr const char* c_PausePanelName = "暂停面板";

    std::string pauseButtonName = "Pause";

    static void DescribeFields(pf::FieldList<PauseControl>& f);

    // Pauses a round in play; resumes a paused game. Nothing otherwise.
    void TogglePause();
    bool RoundInPlay() const { return inPlay; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;
    void OnClick(const std::string& btnName) override;

private:
    void OnRoundPlayable();
    void OnRoundEnded();
    // Shows the button and the pause panel as the pause state and the round say.
    void Refresh();
    BasePanel* PausePanel(bool make);

    bool inPlay = false;
};

}  // namespace deepline
