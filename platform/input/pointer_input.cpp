/*
 * Turns pointer events into state that holds for a frame: mouse buttons with their down and up
 * edges, and touches with phases. BeginFrame retires the last frame's edges and ended touches,
 * then Apply folds in the new events, so BeginFrame must come first in each frame. A release that
 * arrives in the same frame as its press is held back until the next BeginFrame, so that both can
 * be seen. touchIndex_ maps finger ids to places in touches_, and the two must change together.
 */
#include "platform/input/pointer_input.h"

namespace pf {

std::string_view TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Cancelled: return "Cancelled";
    }
    // Reached only by a value outside the enum.
    return "Cancelled";
}

namespace {
bool ValidButton(int button) { return button >= 0 && button < PointerInput::kMouseButtons; }
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
}  // namespace

bool PointerInput::GetMouseButton(int button) const { return ValidButton(button) && buttons_[button].held; }
bool PointerInput::GetMouseButtonDown(int button) const { return ValidButton(button) && buttons_[button].down; }
bool PointerInput::GetMouseButtonUp(int button) const { return ValidButton(button) && buttons_[button].up; }

Touch PointerInput::GetTouch(int index) const {
    // An index out of range gives finger -1 and a cancelled phase instead of reading past the
    // list.
    if (index < 0 || index >= TouchCount()) return Touch{-1, Vec2(0.0f), TouchPhase::Cancelled};
    return touches_[static_cast<size_t>(index)].touch;
}

void PointerInput::BeginFrame() {
    for (Button& b : buttons_) {
        b.down = false;
        b.up = false;
        // A quick click shows down and held in its first frame, then up without held in the next.
        if (b.releaseDue) {
            b.releaseDue = false;
            b.held = false;
            b.up = true;
        }
    }
    // One pass: ended touches leave (the rest keep their order), the others age.
    size_t kept = 0;
    for (size_t i = 0; i < touches_.size(); ++i) {
        TouchState& t = touches_[i];
        // An ended touch has had its frame of being reported, so it goes now.
        if (IsOver(t.touch.phase)) {
            touchIndex_.erase(t.touch.fingerId);
            continue;
        }
        if (t.endDue) {
            t.endDue = false;
            t.touch.phase = t.endPhase;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
        if (kept != i) {
            touches_[kept] = t;
            // A touch that slides down to fill a gap needs its new place recorded, or FindTouch
            // would return another finger's entry.
            touchIndex_[t.touch.fingerId] = kept;
        }
        ++kept;
    }
    touches_.resize(kept);
}

void PointerInput::Apply(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::MousePresent: mousePresent_ = e.on; return;
        case PointerEvent::Kind::MousePosition: mousePosition_ = e.position; return;
        case PointerEvent::Kind::MouseButton: return ApplyMouseButton(e.id, e.on);
        case PointerEvent::Kind::TouchDown: return ApplyTouchDown(e.id, e.position);
        case PointerEvent::Kind::TouchMove: return ApplyTouchMove(e.id, e.position);
        case PointerEvent::Kind::TouchUp: return EndTouch(e.id, TouchPhase::Ended);
        case PointerEvent::Kind::TouchCancel: return EndTouch(e.id, TouchPhase::Cancelled);
    }
}

void PointerInput::ApplyMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    Button& b = buttons_[button];
    if (down) {
        // A repeated press is ignored. If a release is pending, the press cancels it instead and
        // the button stays held, with no second down edge.
        if (b.held && !b.releaseDue) return;
        b.releaseDue = false;
        if (!b.held) b.down = true;
        b.held = true;
    } else if (b.held) {
        if (b.down) {
            b.releaseDue = true;
        } else {
            b.held = false;
            b.up = true;
        }
    }
}

// The pointer leads into touches_, so it must not be kept across a call that adds or removes
// touches.
PointerInput::TouchState* PointerInput::FindTouch(int fingerId) {
    const auto it = touchIndex_.find(fingerId);
    return it != touchIndex_.end() ? &touches_[it->second] : nullptr;
}

void PointerInput::ApplyTouchDown(int fingerId, Vec2 position) {
    if (TouchState* t = FindTouch(fingerId)) {
        if (!IsOver(t->touch.phase)) {
            t->endDue = false;  // up and down again within one frame: still held
            return ApplyTouchMove(fingerId, position);
        }
        // The same finger again while its ended touch is being reported: the new touch replaces it.
        t->touch = Touch{fingerId, position, TouchPhase::Began};
        return;
    }
    // The size before push_back is the new entry's index, so these two lines must keep their
    // order.
    touchIndex_.emplace(fingerId, touches_.size());
    touches_.push_back({Touch{fingerId, position, TouchPhase::Began}});
}

void PointerInput::ApplyTouchMove(int fingerId, Vec2 position) {
    TouchState* t = FindTouch(fingerId);
    if (!t || IsOver(t->touch.phase)) return;
    // An event without movement must not turn a stationary touch into a moved one.
    if (t->touch.position == position) return;
    t->touch.position = position;
    // A new touch keeps Began for its whole first frame, even if it moves.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
}

void PointerInput::EndTouch(int fingerId, TouchPhase phase) {
    TouchState* t = FindTouch(fingerId);
    // The first end counts: a cancel after a pending end doesn't replace its phase.
    if (!t || IsOver(t->touch.phase) || t->endDue) return;
    if (t->touch.phase == TouchPhase::Began) {
        t->endDue = true;
        t->endPhase = phase;
    } else {
        t->touch.phase = phase;
    }
}


}  // namespace pf
