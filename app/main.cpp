#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/GamePlay/GameManager.h"
#include "Script/GamePlay/PauseControl.h"
#include "Script/GameTypes.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/Lighting/DarknessManager.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "Script/Progress/UpgradeTable.h"
#include "Script/UI/ShortNumber.h"
#include "Script/UI/Strings.h"
#include "app/bot_view.h"
#include "app/demo_clicks.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/io/asset_library.h"
#include "platform/io/format.h"
#include "platform/io/settings_store.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"

#include <glm/geometric.hpp>

namespace {

// The scene's parts, found once per gameplay scene and held weakly.
struct SceneParts {
    pf::Handle<deepline::HookController> hook;
    pf::Handle<deepline::HookFish> carrier;
    pf::Handle<deepline::DarknessManager> darkness;
    pf::Handle<deepline::SpotlightSystem> spotlight;
    pf::Handle<pf::Light2D> spotlightLight;

    bool Find() {
        if (hook.Get()) return true;
        pf::Engine& engine = pf::Engine::Current();
        hook = engine.FindObjectOfType<deepline::HookController>();
        carrier = engine.FindObjectOfType<deepline::HookFish>();
        darkness = engine.FindObjectOfType<deepline::DarknessManager>();
        spotlight = engine.FindObjectOfType<deepline::SpotlightSystem>();
        spotlightLight = pf::Handle<pf::Light2D>();
        if (deepline::SpotlightSystem* system = spotlight.Get()) spotlightLight = system->spotlightLight;
        if (!spotlightLight.Get())
            if (deepline::HookController* controller = hook.Get())
                if (pf::Transform* point = controller->HookPoint())
                    spotlightLight = point->Owner().GetBehaviourInChildren<pf::Light2D>();
        return hook.Get() != nullptr;
    }
};

SceneParts& Parts() {
    static SceneParts parts;
    return parts;
}

// The global light plus the spotlight, as the light map has them.
float LightAt(const SceneParts& parts, pf::Vec2 hookPosition, pf::Vec2 point) {
    float light = 1.0f;
    if (const deepline::DarknessManager* darkness = parts.darkness.Get())
        if (const pf::Light2D* global = darkness->globalLight.Get(); global && global->Enabled())
            light = global->intensity;
    if (const pf::Light2D* spot = parts.spotlightLight.Get(); spot && spot->Enabled()) {
        const pf::Vec2 d = point - hookPosition;
        light += spot->intensity * pf::LightFalloff(glm::length(d), spot->innerRadius, spot->outerRadius);
    }
    return light;
}


// The shop's upgrade names, in the table's order (none when it cannot be read).
std::vector<std::string> ShopUpgradeNames() {
    std::vector<std::string> names;
    if (pf::AssetLibrary* library = pf::AssetLibrary::Current())
        if (const std::optional<deepline::UpgradeTable> table = deepline::UpgradeTable::Load(*library))
            for (const deepline::UpgradeOffer& offer : table->upgrades) names.push_back(offer.name);
    return names;
}

// A shop price label as the player reads it: its number, shortened or not, at least, and whether
// the label is the affordable form ("60 gold", not "Need 60"); none when it holds no number.
std::optional<app::ShownPrice> ReadShopPrice(const std::string& label) {
    const size_t start = label.find_first_of("0123456789");
    if (start == std::string::npos) return std::nullopt;
    const size_t end = label.find(' ', start);
    const std::string number = label.substr(start, end == std::string::npos ? std::string::npos : end - start);
    namespace strings = deepline::strings;
    const std::optional<int64_t> least =
        deepline::ReadShortNumber(number, deepline::ParseNumberUnits(strings::Text("number.units")));
    if (!least) return std::nullopt;
    return app::ShownPrice{*least, label == pf::Format(strings::Text("shop.price"), number)};
}

// What the bot sees this frame (see app/bot_view.h); outside a round only the gold total.
void ReadBotView(app::BotView& view) {
    const pf::SettingsStore* store = pf::SettingsStore::Current();
    view.goldTotal = store ? store->GetInt(deepline::GameManager::PlayerGoldKey, 0) : 0;
    view.hooked.clear();
    view.fish.clear();
    SceneParts& parts = Parts();
    view.inRound = parts.Find();
    deepline::HookController* controller = parts.hook.Get();
    const deepline::HookData* data = controller ? controller->Data() : nullptr;
    const pf::Transform* hookPoint = controller ? controller->HookPoint() : nullptr;
    const pf::Camera* camera = pf::Camera::Main();
    if (!view.inRound || !data || !hookPoint || !camera) {
        view.inRound = false;
        return;
    }
    const pf::Vec3 hookWorld = hookPoint->Position();
    const pf::Vec2 hook(hookWorld.x, hookWorld.y);
    view.hookState = static_cast<int>(controller->CurrentState());
    view.depth = controller->CurrentDepth();
    view.lineLength = data->lineLength;
    view.diveSpeed = data->diveSpeed + controller->GetExtraSpeedBonus();
    view.returnSpeed = data->returnSpeed + controller->GetExtraSpeedBonus();
    view.sideReturnSpeed = controller->CurrentHorizontalReturnSpeed();
    const pf::Vec3 hookScreen = camera->WorldToScreenPoint(hookWorld);
    view.hookScreenX = hookScreen.x;
    view.pixelsPerMetre = camera->WorldToScreenPoint(hookWorld + pf::Vec3(1.0f, 0.0f, 0.0f)).x - hookScreen.x;
    view.screenWidth = static_cast<float>(pf::Engine::Current().Display().screenWidth);
    view.lightAtHook = LightAt(parts, hook, hook);
    view.spotlightOn = data->spotlightActive;
    view.powerOut = data->spotlightPowerExhausted;
    view.power = data->SpotlightCurrentPower();
    view.powerDrain = data->spotlightPowerConsumption;
    view.lightDepth = data->spotlightActivateDepth;
    view.hookLimit = controller->CurrentHookFishLimit();
    if (const deepline::HookFish* carrier = parts.carrier.Get())
        for (const pf::Handle<deepline::HookableFish>& handle : carrier->HookedFishes())
            if (const deepline::HookableFish* fish = handle.Get()) view.hooked.push_back(app::HookedFish{handle.Id(), fish->FishPrice()});
    const pf::Vec2 half = camera->HalfExtents();
    const pf::Vec3 cam = camera->GetTransform().Position();
    if (const deepline::FishManager* spawner = deepline::FishManager::Find())
        for (const pf::Handle<deepline::Fish>& handle : spawner->ActiveFishes()) {
            const deepline::Fish* fish = handle.Get();
            if (!fish || fish->IsInPool() || !fish->Owner().ActiveInHierarchy()) continue;
            const pf::Vec3 p = fish->GetTransform().Position();
            if (p.x < cam.x - half.x || p.x > cam.x + half.x || p.y < cam.y - half.y || p.y > cam.y + half.y) continue;
            if (LightAt(parts, hook, pf::Vec2(p.x, p.y)) < app::kSeeingLight) continue;
            view.fish.push_back(app::SeenFish{pf::Vec2(p.x - hook.x, p.y - hook.y), fish->FishPrice()});
        }
}

}  // namespace

int main(int argc, char** argv) {
    // Every type the game's files and the demo scene name, before anything is read.
    deepline::RegisterGameTypes();
    app::RegisterDemoTypes();
    app::GameWiring game;
    game.readBotView = &ReadBotView;
    game.shopUpgradeNames = &ShopUpgradeNames;
    game.readShopPrice = &ReadShopPrice;
#ifdef DEEPLINE_HAS_WEB
    // The game pauses while the page is hidden or has lost focus. A phone comes back with a finger
    // anywhere on the screen, so a round in play comes back to the pause panel; elsewhere (menus,
    // the result's wait) the game goes on.
    game.away = [](bool away) {
        deepline::GameManager* manager = deepline::GameManager::Instance();
        if (!manager) return;
        const auto* control = pf::Engine::Current().FindObjectOfType<deepline::PauseControl>();
        manager->OnAppAway(away, /*resumeOnReturn=*/!(control && control->RoundInPlay()));
    };
#else
    // The game pauses while the window has lost focus, and goes on when it has it back (see OnAppAway).
    game.away = [](bool away) {
        if (deepline::GameManager* manager = deepline::GameManager::Instance()) manager->OnAppAway(away);
    };
#endif
    // The pause key pauses a round in play and resumes a paused game, as the HUD's pause button and
    // the pause panel's "Resume" do; outside the gameplay scene it does nothing.
    game.pauseKey = [] {
        if (auto* control = pf::Engine::Current().FindObjectOfType<deepline::PauseControl>()) control->TogglePause();
    };
    game.language = [](const std::string& requested, const std::vector<std::string>& locales) -> std::string {
        namespace strings = deepline::strings;
        if (!requested.empty() && strings::LanguageOfLocale(requested).empty())
            return "'" + requested + "' is not a language the game has (en, zh)";
        strings::Use(strings::ChooseLanguage(requested, pf::SettingsStore::Current(),
                                             std::vector<std::string_view>(locales.begin(), locales.end())));
        return {};
    };
    return app::RunGame(argc, argv, game);
}
