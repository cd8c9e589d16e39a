#pragma once
// The game's sounds, played from the events the game already raises; it changes nothing in the
// game and draws nothing from the game's random source, so a seeded run goes as it would without it.
//
//   sound       when
//   tap         any button or toggle clicked
//   cast        the hook starts a dive (the cast and the splash)
//   reel        a loop while the hook returns, silent while the game is paused
//   catch       a fish hooked; one step higher in pitch for every fish already on the hook
//   thud        the hook reaches the end of its line
//   coin        one per fish landed, one after another on real time
//   burst       one per landed fish that explodes, with the coins
//   light_on    the spotlight switches on
//   power_out   the spotlight goes out because its power is spent
//   battery     the spotlight's capacity rises (a battery, a battery fish)
//   ambience    a loop while the gameplay scene is loaded, lower and fuller the deeper the hook
//
// It lives on a persistent object. The gameplay pieces (hook, carrier, spotlight) are found again
// whenever the game allows a new dive, and read as none once their scene is gone. The stored sound
// switch is applied at creation. Steady frames do not allocate.
#include "platform/audio/sounds.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class HookController;
class HookData;
class HookFish;
class HookableFish;
class SpotlightSystem;

class GameSounds : public pf::Behaviour {
public:
    float volume = 0.8f;                 // over every game sound
    float catchPitchStep = 0.07f;        // pitch added to the catch blip per fish already hooked
    float coinInterval = 0.09f;          // real seconds between the coins of one landing
    float ambienceDeepestDepth = 2000.0f;  // metres below which the ambience no longer deepens

    static void DescribeFields(pf::FieldList<GameSounds>& f);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTick() override;
    void OnDisable() override;

private:
    struct Ids {
        pf::SoundId tap = 0, cast = 0, reel = 0, catchBlip = 0, thud = 0, coin = 0, burst = 0, lightOn = 0,
                    powerOut = 0, battery = 0, ambience = 0;
    };
    void Play(pf::SoundId sound, float gain, float pitch = 1.0f) const;
    void BindGameManager();
    void BindClicks();
    void BindGameplay();
    void OnControlClicked();
    void OnHookStartDive();
    void OnFishCaught(HookableFish& fish);
    void OnHookReachedBottom();
    void OnHookReachSurface();
    void OnSpotlightToggled(bool on);
    void OnSpotlightPowerChanged(float current, float maximum);
    void UpdateLoops();
    void PlayLandingQueue(float realDelta);
    void StopLoops();

    Ids ids;
    pf::Handle<HookController> hook;
    pf::Handle<HookFish> carrier;
    pf::Handle<HookData> hookData;
    pf::Handle<SpotlightSystem> spotlight;
    bool managerBound = false;
    bool clicksBound = false;
    float lastMaxPower = -1.0f;
    int coinsDue = 0;
    int burstsDue = 0;
    int coinsPlayed = 0;  // of this landing
    float nextLandingSoundIn = 0.0f;
    pf::VoiceId reelLoop = 0;
    pf::VoiceId ambienceLoop = 0;
};

}  // namespace deepline
