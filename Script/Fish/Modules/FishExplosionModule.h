#pragma once
// The burst at the surface: a landed fish is thrown up as a dynamic body (the fish hooked first,
// which trails lowest on the rising hook, hardest), a burst effect plays where it is, and after
// destroyDelay seconds of real time (a paused game does not hold it up) the fish goes back to the
// pool. Per life of its fish:
//   waiting   subscribed to the surface event, hasExploded clear
//   burst     unsubscribed, hasExploded set, the return pending as a delayed call
//   pooled    body removed (OnPoolEnter), pending call killed (OnPoolReturn), flag clear
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/object.h"
#include "platform/core/template.h"
#include "platform/core/serialize_fwd.h"
#include "platform/time/delayed_calls.h"

namespace deepline {

class FishHookModule;

class FishExplosionModule : public FishModule, public IFishPoolResetable {
public:
    pf::TemplateRef explosionTemplate;
    float upwardForce = 8.0f;
    float upwardForceStep = 1.5f;
    float maxUpwardForceBonus = 8.0f;
    float horizontalSpread = 2.0f;
    float destroyDelay = 1.0f;

    static void DescribeFields(pf::FieldList<FishExplosionModule>& f);

    bool HasExploded() const { return hasExploded; }

    void OnInit() override;
    void OnPoolGet() override;
    void OnPoolReturn() override;
    void OnPoolExit() override;
    void OnPoolEnter() override;

    void OnFishSurface(HookFish* hook);
    void OnDelayedDestroy();

private:
    float UpwardBonus(const HookFish* hook) const;
    void PlayBurst();

    pf::Handle<FishHookModule> hookModule;
    bool hasExploded = false;
    pf::DelayedCallHandle m_DelayedCall;
};

}  // namespace deepline
