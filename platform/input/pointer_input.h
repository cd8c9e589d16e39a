#pragma once
// Pointer input: the mouse and the touches of this frame.
// The backend (window, browser or the script player of headless runs) feeds the state before
// each engine frame, in this order: BeginFrame(), then this frame's events. BeginFrame ages last
// frame's state: a touch that ended or was cancelled is gone; Began and Moved become Stationary;
// button presses and releases of last frame are no longer "this frame". A touch that ended is
// therefore seen with its Ended (or Cancelled) phase in exactly one frame. A press and release
// (or touch down and up) that arrive within one frame are spread over two frames, so that the
// hold is seen once and never lost.
// Touches keep the order they went down in; touch indices are positions in that order. A finger
// is found by its id through an index, so each event costs the same however many fingers are down;
// the index is rebuilt only in a frame that drops ended touches.
// A mouse is present by default (desktop, headless); a backend without one says so.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/vector.h"

namespace pf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// "Began", "Moved", "Stationary", "Ended", "Cancelled".
std::string_view TouchPhaseName(TouchPhase phase);

// One change fed to the pointer state, as a backend, a script or a replay gives it.
struct PointerEvent {
    enum class Kind { MousePresent, MousePosition, MouseButton, TouchDown, TouchMove, TouchUp, TouchCancel };
    Kind kind = Kind::MousePosition;
    int id = 0;             // mouse button or finger id
    Vec2 position{0.0f};    // mouse position and touch down / move
    bool on = false;        // mouse button down, mouse present
};

// Sees every event fed to the pointer state before it is applied: a recorder notes it, a replay
// holds back the live input it stands in for. False holds the event back.
class PointerInputTap {
public:
    virtual ~PointerInputTap() = default;
    virtual bool Pass(const PointerEvent& event) = 0;
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};  // screen pixels, origin bottom-left, y up
    TouchPhase phase = TouchPhase::Began;
};

class PointerInput : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::PointerInput;
    static constexpr int kMouseButtons = 5;

    // --- queries ---
    bool MousePresent() const { return mousePresent_; }
    // Held this frame. Buttons outside 0..kMouseButtons-1 are never held.
    bool GetMouseButton(int button) const;
    // Went down / up this frame.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 MousePosition() const { return mousePosition_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at that index; an index out of range gives a cancelled touch with id -1.
    Touch GetTouch(int index) const;

    // --- feeding (backends, the script player) ---
    void BeginFrame();
    // Each goes through the tap first, when one is set.
    void SetMousePresent(bool present) { Feed({PointerEvent::Kind::MousePresent, 0, Vec2(0.0f), present}); }
    void SetMousePosition(Vec2 position) { Feed({PointerEvent::Kind::MousePosition, 0, position, false}); }
    void SetMouseButton(int button, bool down) { Feed({PointerEvent::Kind::MouseButton, button, Vec2(0.0f), down}); }
    // A finger that is already down moves instead.
    void TouchDown(int fingerId, Vec2 position) { Feed({PointerEvent::Kind::TouchDown, fingerId, position, false}); }
    void TouchMove(int fingerId, Vec2 position) { Feed({PointerEvent::Kind::TouchMove, fingerId, position, false}); }
    void TouchUp(int fingerId) { Feed({PointerEvent::Kind::TouchUp, fingerId, Vec2(0.0f), false}); }
    void TouchCancel(int fingerId) { Feed({PointerEvent::Kind::TouchCancel, fingerId, Vec2(0.0f), false}); }
    void Feed(const PointerEvent& event) {
        if (!tap_ || tap_->Pass(event)) Apply(event);
    }
    // Applies an event past the tap (a replay giving its own events).
    void Apply(const PointerEvent& event);
    // None by default; the tap must outlive its use here.
    void SetTap(PointerInputTap* tap) { tap_ = tap; }

private:
    struct Button {
        bool held = false;
        bool down = false;         // went down this frame
        bool up = false;           // went up this frame
        bool releaseDue = false;   // released in the frame it went down: goes up next frame
    };
    struct TouchState {
        Touch touch;
        bool endDue = false;  // ended in the frame it began
        TouchPhase endPhase = TouchPhase::Ended;
    };
    void ApplyMouseButton(int button, bool down);
    void ApplyTouchDown(int fingerId, Vec2 position);
    void ApplyTouchMove(int fingerId, Vec2 position);
    TouchState* FindTouch(int fingerId);
    void EndTouch(int fingerId, TouchPhase phase);

    PointerInputTap* tap_ = nullptr;
    bool mousePresent_ = true;
    Vec2 mousePosition_{0.0f};
    Button buttons_[kMouseButtons];
    std::vector<TouchState> touches_;
    std::unordered_map<int, size_t> touchIndex_;  // finger id -> position in touches_
};

// The running engine's pointer input.
inline PointerInput& Input() { return Engine::Current().System<PointerInput>(); }

}  // namespace pf
