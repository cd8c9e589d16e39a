#pragma once
// The hook's state machine: idle at the rod, diving under the player's hold, waiting at the end of
// the line, returning. The hold is read in the frame tick; the hook's body moves in physics steps,
// handed over through a flag (dive steps are due: every physics step until the next tick, however
// many a frame runs) and a pending position (set by the return step, which runs in the frame tick). Every change of phase is reported to the game manager.
// The bonus lists through which hooked fish change the hook's speed, fish limit, size and sideways
// speed are the other half of the class (HookController_Modifiers.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/tween.h"

namespace deepline {

class HookData;

class HookController : public pf::Behaviour {
public:
    enum class HookState : int32_t { Idle = 0, Diving = 1, Bottom = 2, Returning = 3 };

    // Tuning.
    pf::Handle<HookData> hookData;
    pf::Handle<pf::SceneObject> hookPoint;  // none: the controller's own object
    pf::Handle<pf::SceneObject> rodPoint;   // none: the controller's parent; the top of the line
    float horizontalDeadZone = 0.5f;        // returning: pointer jitter this close to the hook is ignored
    float diveFollowSmoothTime = 0.1f;
    float returnFollowSmoothTime = 0.08f;
    float bottomHoldDuration = 2.0f;  // seconds at the end of the line before the hook returns by itself
    // A hold must begin this many real seconds after the hook may be thrown: a press still down from
    // the button that started the round, or the second tap of a double tap on it, is not a dive.
    float readyGraceSeconds = 0.0f;

    static void DescribeFields(pf::FieldList<HookController>& f);

    pf::Transform* HookPoint() const;
    pf::Transform* RodPoint() const;
    HookData* Data() const { return hookData.Get(); }
    HookState CurrentState() const { return currentState; }
    float LineLength() const;
    // The rod tip's height above the hook; never negative.
    float CurrentDepth() const;
    // The dive or return speed in those states, else 0; plus the speed bonuses in every state.
    float CurrentSpeed() const;

    void SetLineLength(float length);
    void SetDiveSpeed(float speed);
    void SetReturnSpeed(float speed);
    void SetFollowSpeed(float speed);
    // Sends the hook back from the dive or the bottom; nothing in the other states.
    void TriggerReturn();

    // Bonus lists: one entry per cause, added and removed by value, emptied when the hook is back
    // at the rod.
    void AddExtraSpeedBonus(float bonus);
    void RemoveExtraSpeedBonus(float bonus);
    void ClearExtraSpeedBonuses();
    float GetExtraSpeedBonus() const;

    void AddExtraHookFishLimitBonus(int bonus);
    void RemoveExtraHookFishLimitBonus(int bonus);
    void ClearExtraHookFishLimitBonuses();
    int GetExtraHookFishLimitBonus() const;
    // The hook data's limit plus the bonuses, at least 1; 0 without hook data.
    int CurrentHookFishLimit() const;

    void AddExtraScaleBonus(float bonus);
    void RemoveExtraScaleBonus(float bonus);
    void ClearExtraScaleBonuses();

    void AddExtraHorizontalSpeedBonus(float bonus);
    void RemoveExtraHorizontalSpeedBonus(float bonus);
    void ClearExtraHorizontalSpeedBonuses();
    float GetExtraHorizontalSpeedBonus() const;
    // The greatest sideways speed while returning; never negative, 0 without hook data.
    float CurrentHorizontalReturnSpeed() const;

    void AddHoldReturnFlag() { ++holdReturnCount; }
    void ClearHoldReturnFlags() { holdReturnCount = 0; }
    bool ShouldHoldReturn() const { return holdReturnCount > 0; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;
    void OnPhysicsStep() override;

private:
    bool IsHoldInputActive();
    void ProcessDiveMovement();
    void StartReturn();
    void ProcessReturnMovement();
    void ArriveAtRod();
    std::optional<float> GetReturnHorizontalTarget() const;
    void OnCanThrowHook();
    void ResetHookPosition();
    void EnsureHookCollider();
    void NotifyCurrentSpeedChanged();
    void OnHookDataSpeedChanged();
    void ApplyScaleModifiers();

    pf::Handle<pf::RigidBody> hookRigidbody;
    HookState currentState = HookState::Idle;
    bool canThrowHook = false;
    pf::Vec2 returnEndPos{0.0f};       // the rod tip when the return began: where it ends
    pf::Vec2 returnComputedPos{0.0f};  // the return's running position
    float m_DiveVelocityX = 0.0f;
    float m_ReturnVelocityX = 0.0f;
    pf::TweenHandle m_ScaleTween;
    pf::Vec2 pendingPosition{0.0f};  // computed in a frame tick, applied in the next physics step
    bool hasPendingMove = false;
    std::vector<float> extraSpeedBonuses;
    std::vector<int> extraHookFishLimitBonuses;
    std::vector<float> extraScaleBonuses;
    pf::Vec3 baseHookScale{1.0f};
    std::vector<float> extraHorizontalSpeedBonuses;
    int holdReturnCount = 0;
    bool shouldProcessDiving = false;
    float lastReportedDepth = -1.0f;
    float bottomHoldTimer = 0.0f;
    double readySince = 0.0;     // real time the hook was last allowed to be thrown
    bool holdIsEarly = false;    // the hold on now began too soon: it must end before one counts
    // The hold's log line, written every held frame, built here so a warm frame does not allocate.
    std::string holdLogLine;
};

}  // namespace deepline
