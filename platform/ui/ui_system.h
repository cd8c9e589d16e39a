#pragma once
// The UI system (order 300): pointer dispatch in the frame's UI phase, and the UI layer of the
// draw list. Made by the first canvas that is enabled.
//
// Pointers are mouse button 0 and every touch. On a press, the object under the pointer gets
// pointer-down (its pointer trigger), and its selectable shows pressed. While held, a pressed
// slider follows the pointer and a pressed scroll view drags. On a release, the object pressed
// gets pointer-up wherever the pointer is, and when the release lands on the same button or toggle
// as the press, that control is clicked once. A cancelled touch makes no click.
#include <unordered_map>
#include <vector>

#include "platform/core/enabled_list.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"
#include "platform/ui/ui_tree.h"

namespace pf {

struct DrawList;
class ScrollView;
class Selectable;

enum class UiPointerPhase : uint8_t { Down, Held, Up, Cancel };

class UiSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Ui;
    static constexpr int kMousePointer = -1;  // touches use their own ids

    // Registers the UI layer with the engine's draw-list builder; both live as long as the engine.
    UiSystem();

    void PointerDispatch() override;
    // Raised for every click on a button or toggle, just before the control's own callbacks run
    // (so a sound for it is heard even when the click changes the scene).
    Event<> onControlClicked;

    // One pointer's state this frame; PointerDispatch feeds it from the pointer input.
    void HandlePointer(int pointerId, UiPointerPhase phase, Vec2 screenPosition);
    // Whether that pointer (kMousePointer or a touch id) went down on a control that takes it (a
    // button, toggle, slider or scroll view) and is still held, so the press is not also a hold on
    // the world behind it.
    bool PressTakenByControl(int pointerId) const;
    // Adds the UI layer to a draw list (the draw-list builder calls this).
    void BuildDrawList(DrawList& list);

    // The enabled canvases, and what the UI layer draws (with the toggles that hide check marks),
    // kept as they are enabled and disabled; in hierarchy order.
    const std::vector<EnabledList::Entry>& EnabledCanvases() { return canvases_.InHierarchyOrder(); }
    // The kinds of drawables, in the order ClassifyDrawable gives them.
    enum DrawableKind : int { kToggle, kImage, kText, kInputField };

private:
    struct Press {
        int pointerId = 0;
        Handle<SceneObject> downTarget;   // gets pointer-up
        Handle<SceneObject> clickTarget;  // clicked when the release lands on it too
        Handle<Selectable> pressed;
        Handle<ScrollView> dragged;
        Vec2 lastPosition{0.0f};
    };
    Press* FindPress(int pointerId);
    void Begin(int pointerId, Vec2 position);
    void Hold(Press& press, Vec2 position);
    void End(Press& press, Vec2 position, bool cancelled);

    static int ClassifyCanvas(const Behaviour& behaviour);
    static int ClassifyDrawable(const Behaviour& behaviour);

    EnabledList canvases_{&ClassifyCanvas};
    EnabledList drawables_{&ClassifyDrawable};
    std::unordered_map<int, Press> presses_;  // by pointer id: one look-up per pointer event
    std::vector<UiNode> nodes_;
    std::vector<ObjectId> hiddenCheckmarks_;  // kept between frames so drawing does not allocate
};

}  // namespace pf
