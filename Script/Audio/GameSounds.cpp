/*
 * Turns game events into sounds and keeps two loops running. Event handlers either play a one-shot
 * through Play, which applies the overall volume, or, for a landing, only add to counters that
 * OnTick later drains. Binding happens in stages: the manager and the UI are looked for in the
 * first frame and again on later ticks until found, and the dive's own objects on every
 * CanThrowHook. OnTick also starts, retunes and stops the reel and ambience loops from the hook's
 * current state, so no event has to end them. Disabling stops both loops and empties the landing
 * queue.
 */
#include "Script/Audio/GameSounds.h"

#include <algorithm>

#include "Script/Audio/SoundSetting.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/FishExplosionModule.h"
#include "Script/GamePlay/GameManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"

namespace deepline {

namespace {

// Loudness of each sound before the overall volume: the ones heard most often sit lower.
constexpr float kTapGain = 0.45f;
constexpr float kCastGain = 0.8f;
constexpr float kReelGain = 0.35f;
constexpr float kCatchGain = 0.6f;
constexpr float kThudGain = 0.8f;
constexpr float kCoinGain = 0.5f;
constexpr float kBurstGain = 0.75f;
constexpr float kLightOnGain = 0.6f;
constexpr float kPowerOutGain = 0.7f;
constexpr float kBatteryGain = 0.6f;
// The ambience at the surface and at its deepest: fuller and lower down there.
constexpr float kAmbienceShallowGain = 0.25f;
constexpr float kAmbienceDeepGain = 0.55f;
constexpr float kAmbienceShallowPitch = 1.0f;
constexpr float kAmbienceDeepPitch = 0.6f;
// Reached late: with the default step of 0.07, fourteen fish already hooked give 1.98, and the
// fifteenth would give 2.05 but is held at 2.0.
constexpr float kMaxCatchPitch = 2.0f;

pf::Sounds* Current() { return pf::Sounds::Current(); }

}  // namespace

void GameSounds::OnCreate() {
    // Heard across every scene: the menu's taps as much as the dives.
    Owner().MarkPersistent();
    // ApplySoundOn looks for the sound system itself, so this may stand before the check below.
    // Without one, the ids all stay 0.
    ApplySoundOn(StoredSoundOn());
    pf::Sounds* sounds = Current();
    if (!sounds) return;
    ids.tap = sounds->Find("tap");
    ids.cast = sounds->Find("cast");
    ids.reel = sounds->Find("reel");
    ids.catchBlip = sounds->Find("catch");
    ids.thud = sounds->Find("thud");
    ids.coin = sounds->Find("coin");
    ids.burst = sounds->Find("burst");
    ids.lightOn = sounds->Find("light_on");
    ids.powerOut = sounds->Find("power_out");
    ids.battery = sounds->Find("battery");
    ids.ambience = sounds->Find("ambience");
}

// The game manager makes itself the instance at its creation, and the UI system comes with the
// first panel; either may come after us.
void GameSounds::OnFirstFrame() {
    BindGameManager();
    BindClicks();
}

// Does nothing once bound, so OnTick can call it again without subscribing twice and doubling the
// tap.
void GameSounds::BindClicks() {
    pf::UiSystem* ui = clicksBound ? nullptr : pf::Engine::Current().FindSystem<pf::UiSystem>();
    if (!ui) return;
    ui->onControlClicked.Subscribe([this] { OnControlClicked(); }, this);
    clicksBound = true;
}

void GameSounds::BindGameManager() {
    GameManager* manager = GameManager::Instance();
    // managerBound keeps later calls from adding a second set of handlers. Until a manager exists
    // this returns empty-handed and OnTick tries again.
    if (managerBound || !manager) return;
    manager->CanThrowHook.Subscribe([this] { BindGameplay(); }, this);
    manager->HookStartDive.Subscribe([this] { OnHookStartDive(); }, this);
    manager->FishCaught.Subscribe([this](HookableFish& fish) { OnFishCaught(fish); }, this);
    manager->HookReachedBottom.Subscribe([this] { OnHookReachedBottom(); }, this);
    manager->HookReachSurface.Subscribe([this] { OnHookReachSurface(); }, this);
    managerBound = true;
}

// Runs each time a throw is allowed, so it must cope with finding the same objects as last time as
// well as new ones.
void GameSounds::BindGameplay() {
    pf::Engine& engine = pf::Engine::Current();
    hook = engine.FindObjectOfType<HookController>();
    HookController* controller = hook.Get();
    // The carrier may sit below the hook or above it; children are tried first. Without one,
    // catches play at base pitch and landings queue nothing.
    carrier = controller ? controller->Owner().GetBehaviourInChildren<HookFish>() : nullptr;
    if (!carrier && controller) carrier = controller->Owner().GetBehaviourInParent<HookFish>();

    HookData* data = controller ? controller->Data() : nullptr;
    // Subscribe only when the data differs from the one remembered; a second subscription to the
    // same data would handle every change twice.
    if (data && data != hookData.Get()) {
        data->OnSpotlightPowerChanged.Subscribe(
            [this](float current, float maximum) { OnSpotlightPowerChanged(current, maximum); }, this);
        // Start from the present capacity, so the first report of an unchanged maximum is not
        // taken for a battery.
        lastMaxPower = data->spotlightMaxPower;
    }
    hookData = data;
    SpotlightSystem* light = engine.FindObjectOfType<SpotlightSystem>();
    // Same guard as for the hook data: a spotlight already bound is not subscribed again.
    if (light && light != spotlight.Get())
        light->OnSpotlightToggled.Subscribe([this](bool on) { OnSpotlightToggled(on); }, this);
    spotlight = light;
}

void GameSounds::Play(pf::SoundId sound, float gain, float pitch) const {
    // Subscriptions outlast OnDisable, so the enabled check here is what keeps a disabled object's
    // events silent.
    if (pf::Sounds* sounds = Current(); sounds && IsActiveAndEnabled()) sounds->PlayOnce(sound, gain * volume, pitch);
}

void GameSounds::OnControlClicked() { Play(ids.tap, kTapGain); }

void GameSounds::OnHookStartDive() { Play(ids.cast, kCastGain); }

void GameSounds::OnFishCaught(HookableFish&) {
    // The new fish is taken to be in the count already, hence the minus one: a count of 3 means 2
    // before it and a pitch of 1.14 with the default step.
    const int already = carrier ? std::max(0, carrier->HookedCount() - 1) : 0;
    Play(ids.catchBlip, kCatchGain, std::min(kMaxCatchPitch, 1.0f + catchPitchStep * static_cast<float>(already)));
}

void GameSounds::OnHookReachedBottom() { Play(ids.thud, kThudGain); }

// Raised while the carrier still holds the landed fish: their coins (and bursts) follow one by one.
void GameSounds::OnHookReachSurface() {
    const HookFish* holder = carrier.Get();
    if (!holder) return;
    for (const pf::Handle<HookableFish>& handle : holder->HookedFishes()) {
        // Other hookables are skipped; a coin falls due only for a Fish.
        const auto* fish = dynamic_cast<const Fish*>(handle.Get());
        if (!fish) continue;
        ++coinsDue;
        const FishExplosionModule* burst = fish->GetModule<FishExplosionModule>();
        // A fish that has already exploded still earns its coin but no second burst.
        if (burst && !burst->HasExploded()) ++burstsDue;
    }
    // Zero lets the first sound play at the next queue step instead of waiting out an interval.
    nextLandingSoundIn = 0.0f;
    coinsPlayed = 0;
}

void GameSounds::OnSpotlightToggled(bool on) {
    if (on) {
        Play(ids.lightOn, kLightOnGain);
    } else if (const HookData* data = hookData.Get(); data && data->spotlightPowerExhausted) {
        Play(ids.powerOut, kPowerOutGain);
    }
}

void GameSounds::OnSpotlightPowerChanged(float, float maximum) {
    // A negative lastMaxPower means no capacity is known yet. The margin hides rounding noise, and
    // spending power leaves the maximum as it was, so only a real rise such as 100 to 120 plays.
    if (lastMaxPower >= 0.0f && maximum > lastMaxPower + 0.001f) Play(ids.battery, kBatteryGain);
    lastMaxPower = maximum;
}

void GameSounds::OnTick() {
    if (!managerBound) BindGameManager();
    if (!clicksBound) BindClicks();
    UpdateLoops();
    // Unscaled time keeps the coins coming while game time is slowed or stopped.
    PlayLandingQueue(pf::Engine::Current().Clock().unscaledDeltaTime);
}

void GameSounds::UpdateLoops() {
    pf::Sounds* sounds = Current();
    if (!sounds) return;
    const HookController* controller = hook.Get();
    const GameManager* manager = GameManager::Instance();
    const bool paused = manager && manager->IsPaused();

    const bool reeling = controller && !paused && controller->CurrentState() == HookController::HookState::Returning;
    // The gain is fixed when the loop starts; a change of volume reaches the reel only at its next
    // start. A voice id of 0 means no loop is running.
    if (reeling && !reelLoop) reelLoop = sounds->StartLoop(ids.reel, kReelGain * volume);
    if (!reeling && reelLoop) {
        sounds->StopLoop(reelLoop);
        reelLoop = 0;
    }

    // The hook is gone, so its scene is too: end the ambience until a later BindGameplay finds
    // another.
    if (!controller) {
        if (ambienceLoop) sounds->StopLoop(ambienceLoop);
        ambienceLoop = 0;
        return;
    }
    // A deepest depth of zero or less counts as fully deep and avoids the division. Halfway, at
    // 1000 of 2000, the gain is 0.40 times volume and the pitch 0.8.
    const float depth = ambienceDeepestDepth > 0.0f ? controller->CurrentDepth() / ambienceDeepestDepth : 1.0f;
    const float t = std::clamp(depth, 0.0f, 1.0f);
    const float gain = (kAmbienceShallowGain + t * (kAmbienceDeepGain - kAmbienceShallowGain)) * volume;
    const float pitch = kAmbienceShallowPitch + t * (kAmbienceDeepPitch - kAmbienceShallowPitch);
    if (!ambienceLoop) ambienceLoop = sounds->StartLoop(ids.ambience, gain, pitch);
    else sounds->SetLoop(ambienceLoop, gain, pitch);
}

void GameSounds::PlayLandingQueue(float realDelta) {
    if (coinsDue == 0 && burstsDue == 0) return;
    nextLandingSoundIn -= realDelta;
    if (nextLandingSoundIn > 0.0f) return;
    // One step can play a burst and a coin together. The remainder by four varies the burst's
    // pitch: 5 due gives 0.96, then 4 gives 1.0, then 3 gives 0.88.
    if (burstsDue > 0) {
        Play(ids.burst, kBurstGain, 1.0f - 0.04f * static_cast<float>(burstsDue % 4));
        --burstsDue;
    }
    if (coinsDue > 0) {
        // Each coin a little higher than the last, so a big catch climbs.
        Play(ids.coin, kCoinGain, 1.0f + 0.03f * static_cast<float>(std::min(coinsPlayed, 12)));
        --coinsDue;
        ++coinsPlayed;
    }
    // Set afresh rather than added to, so a long frame delays the queue instead of releasing
    // several coins at once.
    nextLandingSoundIn = coinInterval;
}

void GameSounds::OnDisable() { StopLoops(); }

void GameSounds::StopLoops() {
    if (pf::Sounds* sounds = Current()) {
        sounds->StopLoop(reelLoop);
        sounds->StopLoop(ambienceLoop);
    }
    // Cleared even without a sound system, so that UpdateLoops starts new loops after a re-enable
    // instead of retuning stopped ones.
    reelLoop = 0;
    ambienceLoop = 0;
    coinsDue = 0;
    burstsDue = 0;
}

}  // namespace deepline
