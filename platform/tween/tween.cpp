/*
 * Moves values towards an end over time and lets handles change or end the tweens doing it. Make
 * stores a tween; AdvanceTime checks that its object lives, adds the frame's time, writes the
 * eased value and calls Finish at the end. Write does not check the object, so a successful Read
 * must come first. The handle's setters go through Update, which does nothing when the tween or
 * the engine is gone.
 */
#include "platform/tween/tween.h"

#include <cmath>

namespace pf {

namespace {
TweenManager* RunningTweens() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TweenManager>() : nullptr;
}
}  // namespace

// --- the handle ---

template <class Change>
TweenHandle& TweenHandle::Update(Change&& change) {
    TweenManager* m = RunningTweens();
    if (TweenManager::Tween* t = m ? m->Find(*this) : nullptr) change(*t);
    return *this;
}


bool TweenHandle::IsActive() const {
    TweenManager* m = RunningTweens();
    return m && m->Find(*this);
}

void TweenHandle::Kill(bool complete) {
    TweenManager* m = RunningTweens();
    TweenManager::Tween* t = m ? m->Find(*this) : nullptr;
    if (!t) return;
    if (!complete) return m->tweens_.Remove(id_);
    t->elapsed = t->duration;
    Vec3 ignored;
    // The value read is not needed: Read serves as the test that the object still exists, as Write
    // would dereference a null pointer.
    if (m->Read(*t, ignored)) m->Write(*t, t->end);
    m->Finish(id_);
}

TweenHandle& TweenHandle::ChangeEndValue(Vec3 end, bool snapStartToCurrent) {
    return Update([&](auto& t) {
        // When the read fails, start keeps its old value.
        if (snapStartToCurrent) RunningTweens()->Read(t, t.start);
        t.end = end;
        t.elapsed = 0.0f;
        // Wakes a finished tween that stayed because auto-kill is off; AdvanceTime skips it while
        // this is set.
        t.completed = false;
    });
}

TweenHandle& TweenHandle::ChangeEndValue(float end, bool snapStartToCurrent) {
    return ChangeEndValue(Vec3(end, 0.0f, 0.0f), snapStartToCurrent);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    return Update([&](auto& t) { t.ease = ease; });
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    return Update([&](auto& t) { t.autoKill = autoKill; });
}
TweenHandle& TweenHandle::SetTarget(const void* target) {
    return Update([&](auto& t) { t.target = target; });
}
TweenHandle& TweenHandle::SetUpdateRealTime(bool realTime) {
    return Update([&](auto& t) { t.realTime = realTime; });
}
TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    return Update([&](auto& t) { t.snapping = snapping; });
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
    return Update([&](auto& t) { t.onComplete = std::move(onComplete); });
}

// --- the manager ---

TweenHandle TweenManager::MoveTo(Transform& transform, Vec3 worldEnd, float duration) {
    return OfTransform(Kind::Position, transform, transform.Position(), worldEnd, duration);
}

TweenHandle TweenManager::ScaleTo(Transform& transform, Vec3 localEnd, float duration) {
    return OfTransform(Kind::Scale, transform, transform.LocalScale(), localEnd, duration);
}

TweenHandle TweenManager::OfTransform(Kind kind, Transform& transform, Vec3 start, Vec3 end, float duration) {
    Tween t;
    t.kind = kind;
    t.object = transform.Owner().Id();
    t.target = &transform;
    t.start = start;
    t.end = end;
    t.duration = duration;
    return Make(std::move(t));
}

TweenHandle TweenManager::FadeTo(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                                 const Object* owner) {
    Tween t;
    t.kind = Kind::Float;
    // Without an owner the id stays none, which Read takes as nothing to check, so the tween does
    // not end by itself before its time.
    t.object = owner ? owner->Id() : ObjectId{};
    t.target = owner;
    t.start = Vec3(get ? get() : 0.0f, 0.0f, 0.0f);
    t.end = Vec3(end, 0.0f, 0.0f);
    t.duration = duration;
    t.get = std::move(get);
    t.set = std::move(set);
    return Make(std::move(t));
}

TweenHandle TweenManager::Make(Tween tween) { return TweenHandle(tweens_.Add(std::move(tween))); }

int TweenManager::KillTweensOf(const void* target) {
    // Fades made without an owner have a null target, so a null here would otherwise kill all of
    // those that were given no other target.
    if (!target) return 0;
    int killed = 0;
    tweens_.Visit([&](SlotId id) {
        if (tweens_.Find(id)->target != target) return;
        tweens_.Remove(id);
        ++killed;
    });
    return killed;
}

bool TweenManager::Read(const Tween& t, Vec3& value) const {
    // A none id is not a failure. The transform kinds store their scene object's id, so object is
    // not null in their cases below.
    Object* object = t.object.IsNone() ? nullptr : Registry().Get(t.object);
    if (!t.object.IsNone() && !object) return false;
    switch (t.kind) {
        case Kind::Position: value = static_cast<SceneObject*>(object)->GetTransform().Position(); break;
        case Kind::Scale: value = static_cast<SceneObject*>(object)->GetTransform().LocalScale(); break;
        case Kind::Float: value = Vec3(t.get ? t.get() : 0.0f, 0.0f, 0.0f); break;
    }
    return true;
}

void TweenManager::Write(const Tween& t, Vec3 value) const {
    // Only the written value is rounded, the final one included: an end of 2.6 is written as 3,
    // while start and end keep their fractions.
    if (t.snapping) value = glm::round(value);
    switch (t.kind) {
        case Kind::Position:
            static_cast<SceneObject*>(Registry().Get(t.object))->GetTransform().SetPosition(value);
            break;
        case Kind::Scale: static_cast<SceneObject*>(Registry().Get(t.object))->GetTransform().SetLocalScale(value); break;
        case Kind::Float:
            if (t.set) t.set(value.x);
            break;
    }
}

void TweenManager::Finish(SlotId id) {
    Tween& t = *tweens_.Find(id);
    // Set before the callback, so that a callback calling ChangeEndValue on a tween that stays can
    // clear it and start the next run.
    t.completed = true;
    // A tween that stays keeps its callback for a later completion, so it is copied; one that ends
    // gives it up. Either way the local copy outlives the slot removed below.
    std::function<void()> onComplete = t.autoKill ? std::move(t.onComplete) : t.onComplete;
    if (t.autoKill) tweens_.Remove(id);
    if (onComplete) onComplete();
}

void TweenManager::AdvanceTime(float scaledDt, float realDt) {
    tweens_.Visit([&](SlotId id) {
        Tween& t = *tweens_.Find(id);
        Vec3 current;
        // Comes before the completed check, so a finished tween that stays is also dropped once
        // its object is destroyed.
        if (!Read(t, current)) return tweens_.Remove(id);  // its object is gone: end quietly
        if (t.completed) return;
        t.elapsed += t.realTime ? realDt : scaledDt;
        // A duration of zero or less finishes on the first advance and avoids the division. With
        // 0.5 s elapsed of 2 s, progress is 0.25.
        const float progress = t.duration > 0.0f ? std::min(t.elapsed / t.duration, 1.0f) : 1.0f;
        // The last step writes the end itself, free of rounding in the easing. Before that, start
        // 10, end 20 and an eased progress of 0.75 give 17.5.
        Write(t, progress >= 1.0f ? t.end : t.start + (t.end - t.start) * ApplyEase(t.ease, progress));
        if (progress >= 1.0f) Finish(id);
    });
}

}  // namespace pf
