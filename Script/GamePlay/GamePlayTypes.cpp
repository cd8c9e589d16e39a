// The serialized fields of the round behaviours, as scene and template files name them.
#include "Script/GamePlay/GamePlayTypes.h"

#include "Script/GamePlay/GameManager.h"
#include "Script/GamePlay/PauseControl.h"
#include "platform/core/serialize.h"

namespace deepline {

// Each string is the key that scene and template files use for the member beside it, so renaming
// one here means renaming it in those files too.
void GameManager::DescribeFields(pf::FieldList<GameManager>& f) {
    f.Field("mainMenuScene", &GameManager::mainMenuScene)
        .Field("gameplayScene", &GameManager::gameplayScene)
        .Field("dontDestroyOnLoad", &GameManager::dontDestroyOnLoad)
        .Field("awardPanelDelay", &GameManager::awardPanelDelay);
}

void PauseControl::DescribeFields(pf::FieldList<PauseControl>& f) {
    // Inherit brings in the fields BasePanel describes, so one template entry can set those as
    // well as the button's name.
    f.Inherit<BasePanel>().Field("pauseButtonName", &PauseControl::pauseButtonName);
}

void RegisterGamePlayTypes() {
    pf::RegisterBehaviour<GameManager>("GameManager");
    pf::RegisterBehaviour<PauseControl>("PauseControl");
}

}  // namespace deepline
