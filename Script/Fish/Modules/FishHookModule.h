#pragma once
// The fish's side of being hooked. It records whether its fish is free, hooked or landed, holds
// what the carrier needs to hang the fish on the hook (mouth point, base rotation, stack spacing,
// current stack offset), switches the fish's swimming off while hooked, can send the hook back at
// the bite, and announces hooked, landed and let go. It moves nothing itself.
//
//   from      operation             to
//   Free      OnHooked              Hooked
//   Hooked    OnReleased            Released (while OnFishReleased is delivered), then Free
//   any       OnSurface             Surface
//   any       OnPoolGet/Return      Free
#include <cstdint>

#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"

namespace deepline {

class FishHookModule final : public FishModule {
public:
    enum class HookState : int32_t { Free = 0, Hooked = 1, Surface = 2, Released = 3 };

    pf::Handle<pf::SceneObject> mouthTransform;
    float fishVerticalSpacing = 1.2f;
    bool m_TriggerReturnOnHooked = false;

    pf::OwnedEvent<FishHookModule, HookFish*> OnFishHooked;
    pf::OwnedEvent<FishHookModule, HookFish*> OnFishSurface;
    pf::OwnedEvent<FishHookModule, HookFish*> OnFishReleased;

    static void DescribeFields(pf::FieldList<FishHookModule>& f);

    HookState CurrentHookState() const { return hookState; }
    bool IsHooked() const { return hookState == HookState::Hooked; }
    HookFish* CurrentHookFish() const;  // in the .cpp: a handle reads only a complete type
    pf::Transform* MouthTransform() const;
    bool HasMouth() const { return MouthTransform() != nullptr; }
    const pf::Quat& BaseRotation() const { return originalRotation; }
    float VerticalOffset() const { return verticalOffset; }
    void SetVerticalOffset(float _offset) { verticalOffset = _offset; }
    float FishVerticalSpacing() const { return fishVerticalSpacing; }

    void OnInit() override;
    void OnPoolGet() override;
    void OnPoolReturn() override;
    void OnHooked(HookFish* _hook) override;
    void OnReleased(HookFish* _hook) override;
    // The carrier's surface step, right after it has let the fish go.
    void OnSurface(HookFish* _hook);

private:
    void ResetToFree();
    void EvaluateHookReturn();
    void DisableSwimModules();
    void EnableSwimModules();

    HookState hookState = HookState::Free;
    pf::Handle<HookFish> hookFish;
    pf::Quat originalRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float verticalOffset = 0.0f;
};

}  // namespace deepline
