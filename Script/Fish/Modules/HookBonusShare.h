#pragma once
// What the hook bonus modules share: reaching the hook controller through the carrier that hooked
// the fish, and a bonus that is put on once per trip of the fish out of the pool and taken back at
// the end of the round from the controller it went on (if that still exists). Removal goes by the
// value that was added, so a module whose amount is edited meanwhile still finds its own entry.
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "platform/core/object.h"

namespace deepline {

// The carrier's hook controller; none without a carrier or without a controller.
inline HookController* HookControllerOf(const HookFish* hookFish) {
    return hookFish ? hookFish->GetHookController() : nullptr;
}

template <class Amount>
class RoundHookBonus {
public:
    using Operation = void (HookController::*)(Amount);

    bool IsApplied() const { return applied; }
    HookController* Controller() const { return controller.Get(); }

    // Puts the amount on the carrier's controller unless it is on already; without a controller
    // it stays unapplied, so a later hook notice in the same trip tries again.
    void Apply(const HookFish* hookFish, Operation add, Amount amount) {
        if (applied || !hookFish) return;
        controller = hookFish->GetHookController();
        HookController* target = controller.Get();
        if (!target) return;
        (target->*add)(amount);
        appliedAmount = amount;
        applied = true;
    }
    // Takes the amount back from the controller it went on, if that still exists, and forgets it.
    void Remove(Operation remove) {
        if (applied) {
            if (HookController* target = controller.Get()) (target->*remove)(appliedAmount);
        }
        Forget();
    }
    // A new trip out of the pool: nothing is taken back from any controller.
    void Forget() {
        controller.Reset();
        applied = false;
    }

private:
    pf::Handle<HookController> controller;
    Amount appliedAmount{};
    bool applied = false;
};

}  // namespace deepline
