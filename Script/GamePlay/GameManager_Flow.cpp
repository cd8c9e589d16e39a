// The game manager's half that moves the game between the main menu and the gameplay scene, runs
// the round cycle (dive, result, continue or back) and fills the HUD panels. It reaches panels
// only through the UI manager's panel names and their controls only by name.
#include <functional>
#include <string>

#include "Script/Fish/FishManager.h"
#include "Script/GamePlay/GameManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/Lighting/DarknessManager.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "Script/UI/BasePanel.h"
#include "Script/UI/Strings.h"
#include "Script/UI/UIManager.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/base/log.h"
#include "platform/time/delayed_calls.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace deepline {

namespace {

// Panel and template names the flow asks the UI manager for.
constexpr const char* kMainMenuPanel = "主菜单";
constexpr const char* kLoadingPanel = "加载中…";
constexpr const char* kFishingRodPanel = "钓竿面板";
constexpr const char* kFishHookPanel = "UI_FishHook";
constexpr const char* kPlayerGoldPanel = "玩家金币";
constexpr const char* kAwardPanel = "结算面板";
constexpr const char* kShopPanel = "商店";
constexpr const char* kCatchLogPanel = "图鉴";

// Labels refreshed every frame of a dive, kept as strings so the panel's look-ups build none.
const std::string kRodLengthLabel = "RodLength";
const std::string kHookSpeedLabel = "HookSpeed";
const std::string kFishInstanceSpeedLabel = "FishInstanceSpeed";
const std::string kFishCountLabel = "FishCount";

// Adds a click callback to the panel's button of that name; a missing one gets the panel's warning.
void OnClickOf(BasePanel& panel, const std::string& buttonName, const GameManager& owner, std::function<void()> call) {
    if (pf::Button* button = panel.GetButton(buttonName)) button->onClick.Subscribe(std::move(call), &owner);
}

// The carrier on the hook controller's object or an ancestor, else the first one below it.
HookFish* FindCarrierOf(const HookController* hook) {
    if (!hook) return nullptr;
    if (HookFish* carrier = hook->Owner().GetBehaviourInParent<HookFish>()) return carrier;
    return hook->Owner().GetBehaviourInChildren<HookFish>();
}

// Sets a text label of the panel; a template without it only gets the panel's warning.
void SetLabel(BasePanel& panel, const std::string& labelName, const std::string& text) {
    if (pf::TextLabel* label = panel.GetText(labelName)) label->SetText(text);
}

}  // namespace

void GameManager::OnFirstFrame() { LoadMainMenuScene(); }

// --- the main menu ---

void GameManager::LoadMainMenuScene() {
    const pf::Handle<GameManager> self(this);
    pf::Engine::Current().LoadScene(mainMenuScene, [self] {
        if (GameManager* gm = self.Get()) gm->OnMainMenuLoaded();
    });
}

void GameManager::OnMainMenuLoaded() {
    UIManager* ui = UIManager::Instance();
    BasePanel* menu = nullptr;
    if (!ui->TryGetPanel(kMainMenuPanel, menu)) {
        menu = ui->GetOrCreatePanel("MainMenu", kMainMenuPanel, UIManager::UIRoot_Scene);
        if (!menu) return;
        // Only on the panel's making: a menu found again after "Back" already has its callbacks.
        OnClickOf(*menu, "Start", *this, [this] { StartGame(); });
        OnClickOf(*menu, "Quit", *this, [] { pf::Engine::Current().Quit(); });
        OnClickOf(*menu, "Shop", *this, [this] { OpenMenuPanel("UI_Shop", kShopPanel); });
        OnClickOf(*menu, "CatchLog", *this, [this] { OpenMenuPanel("UI_CatchLog", kCatchLogPanel); });
    }
    menu->Open();
    if (m_ShopAfterMenu) {
        m_ShopAfterMenu = false;
        OpenMenuPanel("UI_Shop", "商店");
    }
}

// --- the gameplay scene ---

void GameManager::StartGame() {
    UnbindFishingRodPanelEvents();
    m_CurrentGold = 0;
    m_DiveDepth = 0.0f;
    m_NewDepthRecord = 0;
    m_RoundCatch.clear();
    fishingRodPanel.Reset();
    fishHookPanel.Reset();
    fishManager.Reset();
    hookCtrl.Reset();
    hookFish.Reset();
    GameStart_Start.Raise();

    UIManager* ui = UIManager::Instance();
    if (BasePanel* loading = ui->GetOrCreatePanel("Loading", kLoadingPanel, UIManager::UIRoot_Toast)) loading->Open();
    ui->HidePanel(kMainMenuPanel);

    const pf::Handle<GameManager> self(this);
    pf::Engine::Current().LoadScene(gameplayScene, [self] {
        if (GameManager* gm = self.Get()) gm->OnGameplayLoaded();
    });
}

void GameManager::OnGameplayLoaded() {
    UIManager* ui = UIManager::Instance();
    ui->HidePanel(kLoadingPanel);

    pf::Engine& engine = pf::Engine::Current();
    FishManager* spawner = engine.FindObjectOfType<FishManager>();
    fishManager = spawner;
    if (spawner) spawner->OnGameReady();
    hookCtrl = engine.FindObjectOfType<HookController>();
    hookFish = FindCarrierOf(hookCtrl.Get());
    ApplyStoredUpgrades();
    darknessManager = engine.FindObjectOfType<DarknessManager>();
    if (!darknessManager) pf::LogWarning("[GameManager] 场景中未找到 DarknessManager，请手动添加", this);
    spotlightSystem = engine.FindObjectOfType<SpotlightSystem>();
    if (SpotlightSystem* spotlight = spotlightSystem.Get()) spotlight->Initialize();

    BasePanel* rodPanel = ui->GetOrCreatePanel("UI_FishingRod", kFishingRodPanel, UIManager::UIRoot_Scene);
    fishingRodPanel = rodPanel;
    if (!rodPanel) return;
    rodPanel->Open();
    // The limit stays in the template but is never shown.
    if (pf::TextLabel* limit = rodPanel->GetText("HookFishLimit")) limit->Owner().SetActive(false);

    // The hook panel hangs under the hook point, so it travels with the hook and dies with the scene.
    pf::Transform* hookPanelParent = UIManager::UIRoot_Scene;
    if (HookController* hook = hookCtrl.Get(); hook && hook->HookPoint()) hookPanelParent = hook->HookPoint();
    BasePanel* hookPanel = ui->GetOrCreatePanel("UI_FishHook", kFishHookPanel, hookPanelParent);
    fishHookPanel = hookPanel;
    if (!hookPanel) return;
    hookPanel->Open();

    BasePanel* goldPanel = ui->GetOrCreatePanel("UI_PlayerGold", kPlayerGoldPanel, UIManager::UIRoot_Scene);
    playerGoldPanel = goldPanel;
    LoadPlayerGold();
    if (goldPanel) {
        goldPanel->Open();
        RefreshPlayerGoldPanel();
    }

    BindFishingRodPanelEvents();
    RefreshFishingRodPanel();
    RefreshFishHookPanel();
    CanThrowHook.Raise();
    GameStart_End.Raise();
}

// --- HUD bindings and refreshes ---

// The hook panel follows the hook data too: a limit bonus can change the limit it shows without
// any change in the number of hooked fish.
void GameManager::BindFishingRodPanelEvents() {
    HookData* data = hookCtrl ? hookCtrl->Data() : nullptr;
    if (data) data->OnValuesChanged.Subscribe(this, &GameManager::RefreshFishingRodPanel);
    HookCurrentSpeedChanged.Subscribe(this, &GameManager::RefreshFishingRodPanel);
    if (FishManager* spawner = fishManager.Get())
        spawner->OnFishInstanceSpeedChanged.Subscribe(this, &GameManager::RefreshFishingRodPanel);
    if (HookFish* carrier = hookFish.Get())
        carrier->OnHookedCountChanged.Subscribe(this, &GameManager::RefreshFishHookPanel);
    if (data) data->OnValuesChanged.Subscribe(this, &GameManager::RefreshFishHookPanel);
}

void GameManager::UnbindFishingRodPanelEvents() {
    HookData* data = hookCtrl ? hookCtrl->Data() : nullptr;
    if (data) data->OnValuesChanged.Unsubscribe(this, &GameManager::RefreshFishingRodPanel);
    HookCurrentSpeedChanged.Unsubscribe(this, &GameManager::RefreshFishingRodPanel);
    if (FishManager* spawner = fishManager.Get())
        spawner->OnFishInstanceSpeedChanged.Unsubscribe(this, &GameManager::RefreshFishingRodPanel);
    if (HookFish* carrier = hookFish.Get())
        carrier->OnHookedCountChanged.Unsubscribe(this, &GameManager::RefreshFishHookPanel);
    if (data) data->OnValuesChanged.Unsubscribe(this, &GameManager::RefreshFishHookPanel);
}

void GameManager::RefreshFishingRodPanel() {
    BasePanel* panel = fishingRodPanel.Get();
    const HookController* hook = hookCtrl.Get();
    if (!panel || !hook) return;
    SetLabel(*panel, kRodLengthLabel, pf::Format(strings::Text("hud.depth"), hook->CurrentDepth()));
    SetLabel(*panel, kHookSpeedLabel, pf::Format(strings::Text("hud.speed"), hook->CurrentSpeed()));
    const FishManager* spawner = fishManager.Get();
    SetLabel(*panel, kFishInstanceSpeedLabel, pf::Format(strings::Text("hud.spawn"), spawner ? spawner->FishInstanceSpeed() : 0.0f));
}

void GameManager::RefreshFishHookPanel() {
    BasePanel* panel = fishHookPanel.Get();
    if (!panel) return;
    const HookFish* carrier = hookFish.Get();
    const HookController* carrierHook = carrier ? carrier->GetHookController() : nullptr;
    SetLabel(*panel, kFishCountLabel, pf::Format(strings::Text("hud.count"), carrier ? carrier->HookedCount() : 0,
                                             carrierHook ? carrierHook->CurrentHookFishLimit() : 0));
}

void GameManager::RefreshPlayerGoldPanel() {
    BasePanel* panel = playerGoldPanel.Get();
    if (!panel) return;
    if (pf::TextLabel* gold = panel->GetText("ALLGold")) gold->SetText(pf::Format(strings::Text("hud.gold"), strings::Short(m_PlayerGold)));
}

// --- the result panel and what follows it ---

void GameManager::ShowAwardPanel() {
    // Real time: surfacing effects get their time even while the game is paused.
    pf::DelayedCall(awardPanelDelay, [this] { ShowAwardPanelImmediate(); }, true, this);
}

void GameManager::ShowAwardPanelImmediate() {
    UIManager* ui = UIManager::Instance();
    BasePanel* award = ui->GetPanel(kAwardPanel);
    if (!award) {
        award = ui->GetOrCreatePanel("UI_Award", kAwardPanel, UIManager::UIRoot_Scene);
        if (!award) return;
        // Only on the panel's making, so each click runs its step once however many rounds were played.
        OnClickOf(*award, "Continue", *this, [this] { RestartRound(); });
        OnClickOf(*award, "Back", *this, [this] { ReturnToMainMenuScene(); });
        // The shop sells for the next "Start", so it opens over the main menu.
        OnClickOf(*award, "Shop", *this, [this] {
            m_ShopAfterMenu = true;
            ReturnToMainMenuScene();
        });
    }
    award->SetText("Gold", pf::Format(strings::Text("result.gold"), strings::Short(m_CurrentGold)));
    award->SetText("Record", m_NewDepthRecord > 0 ? pf::Format(strings::Text("result.record"), m_NewDepthRecord) : std::string());
    if (pf::Transform* list = award->Owner().GetTransform().Find("Card/CatchList")) ShowCatchList(*list, m_RoundCatch);
    award->Open();
}

void GameManager::RestartRound() {
    m_CurrentGold = 0;
    m_DiveDepth = 0.0f;
    m_NewDepthRecord = 0;
    m_RoundCatch.clear();
    UIManager::Instance()->HidePanel(kAwardPanel);
    GameStart_Start.Raise();
    if (FishManager* spawner = pf::Engine::Current().FindObjectOfType<FishManager>()) spawner->OnGameReady();
    spotlightSystem = pf::Engine::Current().FindObjectOfType<SpotlightSystem>();
    if (SpotlightSystem* spotlight = spotlightSystem.Get()) spotlight->ResetForNewRound();
    CanThrowHook.Raise();
    GameStart_End.Raise();
    RefreshFishHookPanel();
}

void GameManager::ReturnToMainMenuScene() {
    UnbindFishingRodPanelEvents();
    SetFishManagerActive(false);
    UIManager* ui = UIManager::Instance();
    for (const char* panelName :
         {kAwardPanel, kFishingRodPanel, kFishHookPanel, kPlayerGoldPanel, SpotlightSystem::LightPowerPanelName})
        ui->HidePanel(panelName);
    fishHookPanel.Reset();
    fishingRodPanel.Reset();
    playerGoldPanel.Reset();
    hookCtrl.Reset();
    hookFish.Reset();
    fishManager.Reset();
    LoadMainMenuScene();
}

}  // namespace deepline
