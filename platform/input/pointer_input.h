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
    void SetMousePresent(bool present) { mousePresent_ = present; }
    void SetMousePosition(Vec2 position) { mousePosition_ = position; }
    void SetMouseButton(int button, bool down);
    // A finger that is already down moves instead.
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);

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
    TouchState* FindTouch(int fingerId);
    void EndTouch(int fingerId, TouchPhase phase);

    bool mousePresent_ = true;
    Vec2 mousePosition_{0.0f};
    Button buttons_[kMouseButtons];
    std::vector<TouchState> touches_;
    std::unordered_map<int, size_t> touchIndex_;  // finger id -> position in touches_
};

// The running engine's pointer input.
inline PointerInput& Input() { return Engine::Current().System<PointerInput>(); }

}  // namespace pf
