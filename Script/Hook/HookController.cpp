/*
 * Runs the fishing hook through Idle, Diving, Bottom and Returning. OnTick reads the pointer and
 * starts dives and returns, while OnPhysicsStep moves the body and ends a dive at the line's
 * length. A dive's movement is computed in the physics step, but a return's is computed in the
 * tick and handed over through pendingPosition. A throw needs the manager's CanThrowHook first,
 * and ArriveAtRod withdraws that permission, so each grant allows one dive. Speeds, line length
 * and the hold button come from the hook data.
 */
#include "Script/Hook/HookController.h"

#include <cmath>
#include <limits>

#include "Script/Hub/GameHub.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookableFish.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/io/format.h"
#include "platform/base/log.h"
#include "platform/math/smooth_damp.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace deepline {

namespace {

const char* StateName(HookController::HookState state) {
    switch (state) {
        case HookController::HookState::Idle: return "Idle";
        case HookController::HookState::Diving: return "Diving";
        case HookController::HookState::Bottom: return "Bottom";
        case HookController::HookState::Returning: return "Returning";
    }
    return "Idle";
}

bool IsLive(pf::TouchPhase phase) { return phase != pf::TouchPhase::Ended && phase != pf::TouchPhase::Cancelled; }

// The index of the first touch that has neither ended nor been cancelled.
std::optional<int> FirstLiveTouch(const pf::PointerInput& input) {
    for (int i = 0; i < input.TouchCount(); ++i)
        if (IsLive(input.GetTouch(i).phase)) return i;
    return std::nullopt;
}

// ScreenToWorldPoint needs the depth at which to unproject: a camera at z -10 and a hook at z 0
// give 10.
float CameraDistance(const pf::Camera& camera, const pf::Transform& hook) {
    return std::fabs(camera.GetTransform().Position().z - hook.Position().z);
}

float ScreenToWorldX(const pf::Camera& camera, pf::Vec2 screen, float camDist) {
    return camera.ScreenToWorldPoint(pf::Vec3(screen, camDist)).x;
}

// Keeps x within the width the camera shows at that distance.
float ClampScreenX(const pf::Camera& camera, float x, float camDist) {
    // The two screen corners are unprojected on every call, so the limits follow a moved camera or
    // a resized window.
    const pf::DisplaySettings& display = pf::Engine::Current().Display();
    const float left = ScreenToWorldX(camera, pf::Vec2(0.0f, 0.0f), camDist);
    const float right = ScreenToWorldX(
        camera, pf::Vec2(static_cast<float>(display.screenWidth), static_cast<float>(display.screenHeight)), camDist);
    if (x < left) return left;
    if (x > right) return right;
    return x;
}

// Can be null, so each use tests the result first.
GameHub* Manager() { return GameHub::Instance(); }

// A press that went down on a button (the HUD's pause button) is the button's, not a throw.
bool HoldIsOnControl(const pf::PointerInput& input, int button) {
    const pf::UiSystem* ui = pf::Engine::Current().FindSystem<pf::UiSystem>();
    if (!ui) return false;
    // The mouse is asked before the touches, in the same order as IsHoldInputActive, so the press
    // tested here is the one that counted as the hold.
    if (input.GetMouseButton(button)) return ui->PressTakenByControl(pf::UiSystem::kMousePointer);
    const std::optional<int> touch = FirstLiveTouch(input);
    return touch && ui->PressTakenByControl(input.GetTouch(*touch).fingerId);
}

}  // namespace

// --- properties ---

pf::Transform* HookController::HookPoint() const {
    pf::SceneObject* object = hookPoint.Get();
    return object ? &object->GetTransform() : nullptr;
}

pf::Transform* HookController::RodPoint() const {
    pf::SceneObject* object = rodPoint.Get();
    return object ? &object->GetTransform() : nullptr;
}

float HookController::LineLength() const {
    // Without hook data the length reads 0; a negative length passes through and means a line
    // without a bottom.
    const HookData* data = hookData.Get();
    return data ? data->lineLength : 0.0f;
}

float HookController::CurrentDepth() const {
    const pf::Transform* hook = HookPoint();
    const pf::Transform* rod = RodPoint();
    if (!hook || !rod) return 0.0f;
    // Depth grows downwards: a rod at y 2 and a hook at y -8 give 10, and a hook above the rod
    // reads 0.
    const float depth = rod->Position().y - hook->Position().y;
    return depth < 0.0f ? 0.0f : depth;
}

float HookController::CurrentSpeed() const {
    const HookData* data = hookData.Get();
    if (!data) return 0.0f;
    // Idle and Bottom leave the base at 0, so only the extra bonus is reported in those states.
    float base = 0.0f;
    if (currentState == HookState::Returning) base = data->returnSpeed;
    else if (currentState == HookState::Diving) base = data->diveSpeed;
    return base + GetExtraSpeedBonus();
}

// --- public operations ---

void HookController::SetLineLength(float length) {
    if (HookData* data = hookData.Get()) data->SetLineLength(length);
}
void HookController::SetDiveSpeed(float speed) {
    if (HookData* data = hookData.Get()) data->SetDiveSpeed(speed);
}
void HookController::SetReturnSpeed(float speed) {
    if (HookData* data = hookData.Get()) data->SetReturnSpeed(speed);
}
void HookController::SetFollowSpeed(float speed) {
    if (HookData* data = hookData.Get()) data->SetFollowSpeed(speed);
}

void HookController::TriggerReturn() {
    // An idle hook has nothing to return from, and one already returning keeps its course.
    if (currentState == HookState::Diving || currentState == HookState::Bottom) StartReturn();
}

// --- lifecycle ---

void HookController::OnCreate() {
    // Unset points fall back to this object as the hook and its parent as the rod. With no parent
    // the rod stays unset, and OnTick then does nothing.
    if (!hookPoint) hookPoint = &Owner();
    if (!rodPoint) {
        if (pf::Transform* parent = GetTransform().Parent()) rodPoint = &parent->Owner();
    }
    pf::SceneObject* hook = hookPoint.Get();
    if (!hook) return;
    baseHookScale = hook->GetTransform().LocalScale();
    EnsureHookCollider();
    hookRigidbody = hook->GetBehaviour<pf::RigidBody>();
    // A body already on the hook keeps its own settings. One added here is kinematic and free of
    // gravity, because the code alone moves the hook.
    if (!hookRigidbody) {
        auto* body = hook->AddBehaviour<pf::RigidBody>();
        body->SetBodyType(pf::BodyType::Kinematic);
        body->gravityScale = 0.0f;
        body->continuousCollision = true;
        hookRigidbody = body;
    }
}

void HookController::EnsureHookCollider() {
    pf::SceneObject* hook = hookPoint.Get();
    // An existing box collider is left as it is, trigger flag included.
    if (!hook || hook->GetBehaviour<pf::BoxCollider>()) return;
    hook->AddBehaviour<pf::BoxCollider>()->isTrigger = true;
}

void HookController::OnEnable() {
    GameHub* gm = Manager();
    pf::LogInfo(std::string("[HookController] OnEnable 已启用，GameManager.Instance ") + (gm ? "存在" : "null"), this);
    if (gm) gm->CanThrowHook.Subscribe(this, &HookController::OnCanThrowHook);
    if (HookData* data = hookData.Get()) data->OnSpeedChanged.Subscribe(this, &HookController::OnHookDataSpeedChanged);
}

void HookController::OnDisable() {
    pf::LogInfo("[HookController] OnDisable 已禁用", this);
    if (GameHub* gm = Manager()) gm->CanThrowHook.Unsubscribe(this, &HookController::OnCanThrowHook);
    if (HookData* data = hookData.Get()) data->OnSpeedChanged.Unsubscribe(this, &HookController::OnHookDataSpeedChanged);
    m_ScaleTween.Kill();
}

// --- the frame tick ---

void HookController::OnTick() {
    // The hold seen in this tick drives every physics step until the next tick, however many a
    // frame runs, so a slow frame dives as far as the time it stands for.
    shouldProcessDiving = false;
    HookData* data = hookData.Get();
    // Arrival at the rod clears canThrowHook, so from then until the next permission the tick
    // stops here.
    if (!canThrowHook || !HookPoint() || !RodPoint() || !data) return;
    // Paused, the hook holds its state whatever the pointer does.
    if (const GameHub* gm = Manager(); gm && gm->IsPaused()) return;

    const float depth = CurrentDepth();
    // Measured from the last reported depth, not the last frame's: after a report at 3.0, 3.4
    // stays silent and 3.5 reports. It comes before the state branches, so it covers the way down
    // and the way up.
    if (std::fabs(depth - lastReportedDepth) >= 0.5f) {
        lastReportedDepth = depth;
        data->NotifyValuesChanged();
    }

    // Letting go or pressing again cannot end a return; from here the pointer only steers it
    // sideways.
    if (currentState == HookState::Returning) {
        ProcessReturnMovement();
        return;
    }

    const bool held = IsHoldInputActive();
    switch (currentState) {
        case HookState::Bottom:
            if (held) {
                // The timer was filled on arrival at the bottom and runs only while the hold
                // lasts; when it reaches 0 the hook returns even though the pointer is still down.
                bottomHoldTimer -= pf::Engine::Current().Clock().deltaTime;
                if (bottomHoldTimer > 0.0f) break;
                pf::LogInfo("[HookController] 底部停留结束，自动返回", this);
            } else {
                pf::LogInfo("[HookController] 底部停留期间松开输入，提前返回", this);
            }
            StartReturn();
            break;
        case HookState::Diving:
            if (held) {
                shouldProcessDiving = true;
            } else {
                pf::LogInfo("[HookController] 松开输入，触发返回", this);
                StartReturn();
            }
            break;
        case HookState::Idle:
            // A hold seen within the grace time after the permission is marked early and stays so
            // until released. With a grace of 0.3 s, a press at 0.1 s never throws however long it
            // is kept, but a new press at 1 s does. This keeps a press carried over from before
            // the round from starting a dive.
            if (!held) holdIsEarly = false;
            if (held && pf::Engine::Current().Clock().unscaledTime - readySince < readyGraceSeconds) holdIsEarly = true;
            if (!held || holdIsEarly || HoldIsOnControl(pf::Input(), data->holdButton)) break;
            pf::LogInfo("[HookController] 检测到按住输入，开始下潜 (Idle -> Diving)", this);
            // The state changes before anyone is told, so CurrentSpeed already includes the dive
            // speed when listeners read it.
            currentState = HookState::Diving;
            if (GameHub* gm = Manager()) gm->OnHookStartDive();
            NotifyCurrentSpeedChanged();
            shouldProcessDiving = true;
            break;
        case HookState::Returning:
            break;
    }
}

bool HookController::IsHoldInputActive() {
    const HookData* data = hookData.Get();
    const int button = data ? data->holdButton : 0;
    const pf::PointerInput& input = pf::Input();
    if (input.GetMouseButton(button)) {
        // The line is formatted into a member because this runs on every frame of a hold, which
        // lets its storage be reused.
        pf::FormatTo(holdLogLine, "[HookController] 检测到鼠标按键 {0} 按住", button);
        pf::LogInfo(holdLogLine, this);
        return true;
    }
    if (std::optional<int> touch = FirstLiveTouch(input)) {
        pf::FormatTo(holdLogLine, "[HookController] 检测到触摸输入 touchIndex={0} phase={1}", *touch,
                     pf::TouchPhaseName(input.GetTouch(*touch).phase));
        pf::LogInfo(holdLogLine, this);
        return true;
    }
    return false;
}

// --- the physics step ---

void HookController::OnPhysicsStep() {
    // The state is not checked here: the last move of a return is still waiting when ArriveAtRod
    // has already set Idle, and it must reach the body. Clearing the flag applies each computed
    // position once.
    if (hasPendingMove) {
        if (pf::RigidBody* body = hookRigidbody.Get()) body->MovePosition(pendingPosition);
        hasPendingMove = false;
    }
    if (shouldProcessDiving) ProcessDiveMovement();
}

void HookController::ProcessDiveMovement() {
    const HookData* data = hookData.Get();
    const pf::Transform* hook = HookPoint();
    const pf::Transform* rod = RodPoint();
    const pf::Camera* camera = pf::Camera::Main();
    pf::RigidBody* body = hookRigidbody.Get();
    // Without a main camera or a body, the dive stands still but the state remains Diving.
    if (!hook || !data || !camera || !rod || !body) return;

    const pf::Vec2 p = body->Position();
    // With the rod at y 5 and a line of 20, the bottom is y -15. A negative length puts it at
    // minus infinity, so the clamp below never takes hold and the dive ends only by a return.
    const float bottom = data->lineLength < 0.0f ? -std::numeric_limits<float>::infinity()
                                                 : rod->Position().y - data->lineLength;
    const float speed = data->diveSpeed + GetExtraSpeedBonus();
    const float step = pf::Engine::Current().Clock().fixedDeltaTime;
    const float camDist = CameraDistance(*camera, *hook);

    // Sideways: the mouse while it holds, else touch 0 in whatever phase, else straight down.
    const pf::PointerInput& input = pf::Input();
    float targetX = p.x;
    if (input.MousePresent() && input.GetMouseButton(data->holdButton))
        targetX = ScreenToWorldX(*camera, input.MousePosition(), camDist);
    else if (input.TouchCount() > 0)
        targetX = ScreenToWorldX(*camera, input.GetTouch(0).position, camDist);
    targetX = ClampScreenX(*camera, targetX, camDist);

    // m_DiveVelocityX carries the smoothing's speed from step to step; a fresh value each time
    // would make the sideways motion jerky.
    const float newX = pf::SmoothDamp(p.x, targetX, m_DiveVelocityX, diveFollowSmoothTime, pf::kNoSpeedCap, step);
    float newY = p.y - speed * step;
    // At speed 5 and a step of 0.02 s the hook drops 0.1, so from -14.95 it would reach -15.05;
    // the clamp puts it on the bottom at -15 exactly, which the test below then recognises.
    if (newY < bottom) newY = bottom;
    body->MovePosition(pf::Vec2(newX, newY));

    if (newY <= bottom && data->lineLength >= 0.0f) {
        pf::LogInfo(pf::Format("[HookController] 到达最大深度！进入 Bottom 状态，停留 {0}s", bottomHoldDuration), this);
        currentState = HookState::Bottom;
        // A slow frame may run more physics steps before the next tick, and they must not go on
        // diving.
        shouldProcessDiving = false;
        bottomHoldTimer = bottomHoldDuration;
        NotifyCurrentSpeedChanged();
    }
}

// --- the return ---

void HookController::StartReturn() {
    if (currentState == HookState::Returning) return;
    const HookState previous = currentState;
    pf::LogInfo(pf::Format("[HookController] StartReturn 开始返回，来自状态={0} depth={1:F1}m", StateName(previous),
                           CurrentDepth()),
                this);
    currentState = HookState::Returning;
    shouldProcessDiving = false;
    // The end point is fixed once, so a rod that moves during the return does not shift it.
    if (const pf::Transform* rod = RodPoint()) returnEndPos = pf::Vec2(rod->Position());
    // The return starts from the body's position but afterwards advances its own copy, since the
    // body only catches up in physics steps.
    if (const pf::RigidBody* body = hookRigidbody.Get()) returnComputedPos = body->Position();
    m_ReturnVelocityX = 0.0f;
    NotifyCurrentSpeedChanged();
    if (GameHub* gm = Manager()) gm->OnHookStartReturn();
    // The manager hears of the bottom as the hook leaves it, after the start of the return; a dive
    // released before the bottom skips this call.
    if (previous == HookState::Bottom) {
        if (GameHub* gm = Manager()) gm->OnHookReachBottom();
    }
}

void HookController::ProcessReturnMovement() {
    const HookData* data = hookData.Get();
    if (!hookRigidbody || !data) return;

    float x = returnComputedPos.x;
    float y = returnComputedPos.y;
    // Frame time is used because this runs in the tick. If two frames of 0.01 s pass before a
    // physics step, a speed of 6 adds 0.06 twice, and the body makes one move of 0.12.
    const float dt = pf::Engine::Current().Clock().deltaTime;
    const float speed = data->returnSpeed + GetExtraSpeedBonus();

    const std::optional<float> target = GetReturnHorizontalTarget();
    // Inside the dead zone x is left alone, which stops the hook trembling around a still pointer:
    // with a zone of 0.1, a target 0.05 away is ignored. Outside it, the sideways speed is capped.
    if (target && std::fabs(*target - x) > horizontalDeadZone)
        x = pf::SmoothDamp(x, *target, m_ReturnVelocityX, returnFollowSmoothTime, CurrentHorizontalReturnSpeed(), dt);
    const pf::Camera* camera = pf::Camera::Main();
    const pf::Transform* hook = HookPoint();
    if (camera && hook) x = ClampScreenX(*camera, x, CameraDistance(*camera, *hook));

    y += speed * dt;
    // The rise stops exactly at the end height, so the arrival test below holds however large the
    // last step was.
    if (y > returnEndPos.y) y = returnEndPos.y;

    returnComputedPos = pf::Vec2(x, y);
    pendingPosition = returnComputedPos;
    hasPendingMove = true;

    if (y >= returnEndPos.y) ArriveAtRod();
}

void HookController::ArriveAtRod() {
    // Wherever it swung sideways, the hook ends where the rod tip was when the return began.
    pendingPosition = returnEndPos;
    returnComputedPos = returnEndPos;
    currentState = HookState::Idle;
    // Withdrawn before the manager is told, so a permission granted during those calls would not
    // be overwritten here.
    canThrowHook = false;
    pf::LogInfo("[HookController] 返回完成，触发 OnHookReachSurface / OnHookReachTop", this);
    if (GameHub* gm = Manager()) gm->OnHookReachSurface();
    if (GameHub* gm = Manager()) gm->OnHookReachTop();
    // Bonuses that the round's fish left behind must not carry into the next dive.
    ClearExtraSpeedBonuses();
    ClearExtraHorizontalSpeedBonuses();
    ClearExtraHookFishLimitBonuses();
    ClearExtraScaleBonuses();
    holdReturnCount = 0;
    if (HookableFishPool* spawner = HookableFishPool::Instance()) spawner->ClearAllSpawnMultipliers();
    // Sent after the bonuses are cleared and the state is Idle, so listeners do not keep showing
    // the return's speed.
    NotifyCurrentSpeedChanged();
}

std::optional<float> HookController::GetReturnHorizontalTarget() const {
    const pf::Camera* camera = pf::Camera::Main();
    const pf::Transform* hook = HookPoint();
    if (!camera || !hook) return std::nullopt;
    const float camDist = CameraDistance(*camera, *hook);
    const HookData* data = hookData.Get();
    const int button = data ? data->holdButton : 0;
    const pf::PointerInput& input = pf::Input();
    pf::Vec2 screen;
    if (input.MousePresent() && input.GetMouseButton(button)) {
        screen = input.MousePosition();
    } else if (std::optional<int> touch = FirstLiveTouch(input)) {
        screen = input.GetTouch(*touch).position;
    } else {
        // No hold means no target, and the caller then leaves x unsteered while the hook keeps
        // rising.
        return std::nullopt;
    }
    return ClampScreenX(*camera, ScreenToWorldX(*camera, screen, camDist), camDist);
}

// --- throw permission and notifications ---

void HookController::OnCanThrowHook() {
    pf::LogInfo("[HookController] === OnCanThrowHook 被调用！canThrowHook 已设为 true ===", this);
    canThrowHook = true;
    // The grace time counts in unscaled time, so a changed time scale neither stretches nor
    // shortens it.
    readySince = pf::Engine::Current().Clock().unscaledTime;
    holdIsEarly = false;
    ResetHookPosition();
    currentState = HookState::Idle;
    // Leftover smoothing speed from the last round would push the new dive sideways.
    m_DiveVelocityX = 0.0f;
    m_ReturnVelocityX = 0.0f;
}

void HookController::ResetHookPosition() {
    const pf::Transform* hook = HookPoint();
    const pf::Transform* rod = RodPoint();
    if (!hook || !rod) return;
    pf::LogInfo(pf::Format("[HookController] 重设鱼钩位置: rodPoint={0} -> hookPoint={1}", rod->Position(),
                           hook->Position()),
                this);
    // Only the rod's x and y are used. If the hook point, the rod or the body is absent, the hook
    // stays where it is.
    if (pf::RigidBody* body = hookRigidbody.Get()) body->SetPosition(pf::Vec2(rod->Position()));
}

void HookController::NotifyCurrentSpeedChanged() {
    if (GameHub* gm = Manager()) gm->OnHookCurrentSpeedChanged();
}

// An edit to the hook data changes the effective speed without a change of state, so it is passed
// on like one.
void HookController::OnHookDataSpeedChanged() { NotifyCurrentSpeedChanged(); }

}  // namespace deepline
