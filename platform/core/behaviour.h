#pragma once
// Behaviours: the pieces of logic attached to scene objects.
// The engine calls the lifecycle phases below in the fixed order of one frame (see engine.h).
// A behaviour runs its phases only while it is enabled and its scene object is active in the
// hierarchy; OnCreate runs once, when the object is first active; OnFirstFrame once, at the start
// of the first frame after the behaviour was first enabled.
#include <cstdint>
#include <string>

#include "platform/core/object.h"

namespace pf {

class SceneObject;
class Transform;
class Collider;

// What lets an object take a behaviour as its own: only objects make one.
class OwnerPass {
    friend class SceneObject;
    OwnerPass() = default;
};

// What lets the run order call a behaviour's per-frame phases and keep its slot: only it makes one.
class RunOrderPass {
    friend class RunOrder;
    RunOrderPass() = default;
};

// What lets the lifecycle (lifecycle.h) move behaviours and objects between their states and call
// the phases that go with the moves: only it makes one.
class LifecyclePass {
    friend class Lifecycle;
    LifecyclePass() = default;
};

// Where a behaviour stands in its lifecycle. Only the lifecycle changes it.
struct BehaviourLife {
    bool created = false;  // OnCreate has run
    bool live = false;     // OnEnable has run without a matching OnDisable
    bool firstFrameDone = false;
    bool firstFrameQueued = false;
    bool destroyQueued = false;
    bool tornDown = false;
};

class Behaviour : public Object {
public:
    SceneObject& Owner() const { return *owner_; }
    void SetOwner(OwnerPass, SceneObject& owner) { owner_ = &owner; }
    // Torn down: it reads as none to look-ups from then on.
    bool TornDown() const { return life_.tornDown; }
    // OnEnable has run without a matching OnDisable.
    bool Live() const { return life_.live; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy and not torn down.
    bool IsActiveAndEnabled() const;

    // The per-frame phases, as bits of the run order's per-slot flags.
    enum PhaseBit : uint8_t { kTickBit = 1, kLateTickBit = 2, kPhysicsStepBit = 4, kAllPhaseBits = 7 };
    // The phases to call it in: none until it is live with its first frame done, then those its
    // type has not shown to be empty.
    uint8_t PhasesToRun() const {
        return life_.live && life_.firstFrameDone ? static_cast<uint8_t>(kAllPhaseBits & ~phasesUnused_) : 0;
    }
    uint32_t RunSlot() const { return order_; }
    void SetRunSlot(RunOrderPass, uint32_t slot) { order_ = slot; }
    // Calls the phase; true while the type still has work in it (its default body not yet run).
    template <uint8_t Bit>
    bool RunPhase(RunOrderPass) {
        if constexpr (Bit == kTickBit) OnTick();
        else if constexpr (Bit == kLateTickBit) OnLateTick();
        else OnPhysicsStep();
        return !(phasesUnused_ & Bit);
    }

    // The lifecycle's hold on the behaviour: its state, and the phases that go with its moves.
    BehaviourLife& Life(LifecyclePass) { return life_; }
    enum class LifePhase : uint8_t { Create, Enable, FirstFrame, Disable, Destroy };
    template <LifePhase Phase>
    void RunLifePhase(LifecyclePass) {
        if constexpr (Phase == LifePhase::Create) OnCreate();
        else if constexpr (Phase == LifePhase::Enable) OnEnable();
        else if constexpr (Phase == LifePhase::FirstFrame) OnFirstFrame();
        else if constexpr (Phase == LifePhase::Disable) OnDisable();
        else OnDestroy();
    }
    void RunTriggerEntry(LifecyclePass, Collider& other) { OnTriggerEntry(other); }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    // The defaults note that the type does not use the phase, so the engine stops calling it.
    virtual void OnTick();
    virtual void OnLateTick();
    virtual void OnPhysicsStep();
    virtual void OnTriggerEntry(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    BehaviourLife life_;  // six flags in a row: the fields after it, and a type's own, keep their place
    uint8_t phasesUnused_ = 0;  // PhaseBit flags of the phases whose default (empty) body has run
    // Place in the run order. Four bytes: a type's own first fields then fill the rest of
    // the object's first cache line, which is all a pass over many of them needs to read.
    uint32_t order_ = 0;
};

}  // namespace pf
