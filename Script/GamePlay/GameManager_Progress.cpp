// The game manager's half that gives the gold a use and keeps the catch: the shop and catch-log
// panels over the main menu, the stored upgrade levels put onto each new gameplay scene's hook
// data, and each landed round written into the catch log. With no level bought and nothing landed
// it changes nothing of a round.
#include <algorithm>
#include <vector>

#include "Script/Fish/Fish.h"
#include "Script/GamePlay/GameManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/Progress/CatchLog.h"
#include "Script/Progress/UpgradeTable.h"
#include "Script/Progress/Upgrades.h"
#include "Script/UI/BasePanel.h"
#include "Script/UI/MenuPanel.h"
#include "Script/UI/UIManager.h"
#include "platform/io/asset_library.h"
#include "platform/io/settings_store.h"
#include "platform/render/sprite.h"

namespace deepline {

void GameManager::OpenMenuPanel(const char* templateName, const char* panelName) {
    BasePanel* panel = UIManager::Instance()->GetOrCreatePanel(templateName, panelName, UIManager::UIRoot_Scene);
    if (!panel) return;
    if (auto* menuPanel = dynamic_cast<MenuPanel*>(panel)) menuPanel->Refresh();
    panel->Open();
}

void GameManager::ApplyStoredUpgrades() {
    HookController* hook = hookCtrl.Get();
    HookData* data = hook ? hook->Data() : nullptr;
    pf::AssetLibrary* library = pf::AssetLibrary::Current();
    if (!data || !library) return;
    if (const std::optional<UpgradeTable> table = UpgradeTable::Load(*library))
        ApplyUpgrades(*table, pf::SettingsStore::Current(), *data);
}

void GameManager::NoteDiveDepth() {
    if (const HookController* hook = hookCtrl.Get()) m_DiveDepth = std::max(m_DiveDepth, hook->CurrentDepth());
}

void GameManager::NoteLandedCatch(pf::SettingsStore::Values& changes) {
    std::vector<LandedFish> landed;
    if (const HookFish* carrier = hookFish.Get())
        for (const pf::Handle<HookableFish>& entry : carrier->HookedFishes())
            if (const HookableFish* fish = entry.Get()) {
                landed.push_back({fish->FishName(), fish->FishPrice()});
                CaughtFish shown;
                shown.kind = fish->FishName();
                shown.price = fish->FishPrice();
                // The biggest drawing of the fish stands for it: its body, not a fin.
                const pf::SpriteRenderer* body = nullptr;
                for (const pf::SpriteRenderer* sprite : fish->Owner().GetBehavioursInChildren<pf::SpriteRenderer>())
                    if (sprite->shape != pf::Shape::Glow && (!body || sprite->size.x * sprite->size.y > body->size.x * body->size.y))
                        body = sprite;
                if (body) {
                    shown.sprite = body->Sprite();
                    shown.shape = body->shape;
                    shown.color = body->color;
                }
                m_RoundCatch.push_back(std::move(shown));
            }
    m_NewDepthRecord = NoteRound(pf::SettingsStore::Current(), landed, m_DiveDepth, changes);
}

}  // namespace deepline
