#pragma once
// Tweens: a value moved from a start to an end over a duration with an easing.
// Kinds: a transform's world position, a transform's local scale, and any float property reached
// through a getter and a setter (a visibility group's alpha, a light's intensity).
// The tween manager (order 400) advances them once a frame after the frame tick, on scaled time
// unless a tween asks for real time, in the order they were made (so of two tweens on one value
// the newer one has the last word). The start value is read when the tween is made.
// A tween completes when its time is up: it sets the end value, runs its completion callback and,
// with auto-kill on (the default), ends; with auto-kill off it stays, holding still and active,
// until it is killed or retargeted. A tween whose transform or owner object is destroyed ends
// quietly, without its completion callback.
#include <cstdint>
#include <functional>

#include "platform/core/engine.h"
#include "platform/math/easing.h"
#include "platform/base/serial_slots.h"

namespace pf {

// A weak reference to a tween: reads as not active once the tween has ended or been killed.
// Setters on an ended tween do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    // Ends the tween; with complete, it first jumps to its end value and runs its completion callback.
    void Kill(bool complete = false);
    // Restarts the tween from its beginning towards a new end; with snapStartToCurrent its start is
    // the value the property has now, otherwise it keeps its old start.
    TweenHandle& ChangeEndValue(Vec3 end, bool snapStartToCurrent = true);
    TweenHandle& ChangeEndValue(float end, bool snapStartToCurrent = true);

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetAutoKill(bool autoKill);
    // What KillTweensOf finds this tween by (default: the transform, or the fade's owner).
    TweenHandle& SetTarget(const void* target);
    TweenHandle& SetUpdateRealTime(bool realTime);
    // Rounds every value to whole numbers.
    TweenHandle& SetSnapping(bool snapping);
    TweenHandle& OnComplete(std::function<void()> onComplete);

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    explicit TweenHandle(SlotId id) : id_(id) {}
    template <class Change>
    TweenHandle& Update(Change&& change);
    SlotId id_;
};

class TweenManager : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Tweens;

    TweenHandle MoveTo(Transform& transform, Vec3 worldEnd, float duration);
    TweenHandle ScaleTo(Transform& transform, Vec3 localEnd, float duration);
    // Any float property; `owner`, when given, ends the tween quietly once it is destroyed.
    TweenHandle FadeTo(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                       const Object* owner = nullptr);
    // Kills every tween of that target without completing it; returns how many.
    int KillTweensOf(const void* target);
    size_t ActiveCount() const { return tweens_.Count(); }

    void AdvanceTime(float scaledDt, float realDt) override;

private:
    friend class TweenHandle;
    enum class Kind : uint8_t { Position, Scale, Float };
    struct Tween {
        Kind kind = Kind::Position;
        ObjectId object;  // the transform's scene object, or the fade's owner
        const void* target = nullptr;
        Vec3 start{0.0f};
        Vec3 end{0.0f};
        float duration = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::OutQuad;
        bool autoKill = true;
        bool realTime = false;
        bool snapping = false;
        bool completed = false;
        std::function<float()> get;
        std::function<void(float)> set;
        std::function<void()> onComplete;
    };
    TweenHandle Make(Tween tween);
    TweenHandle OfTransform(Kind kind, Transform& transform, Vec3 start, Vec3 end, float duration);
    Tween* Find(const TweenHandle& h) { return tweens_.Find(h.id_); }
    // The property's value now; false when its object is gone.
    bool Read(const Tween& t, Vec3& value) const;
    void Write(const Tween& t, Vec3 value) const;
    void Finish(SlotId id);

    SerialSlots<Tween> tweens_;
};

// The running engine's tween manager.
inline TweenManager& Tweens() { return Engine::Current().System<TweenManager>(); }

}  // namespace pf
