/*
 * Finds controls by object name for callers that drive the UI from outside. Both queries walk the
 * live behaviours, pass over those that do not qualify and return the first that does.
 */
#include "platform/ui/control_queries.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/visibility_group.h"

namespace pf {

namespace {

// Tested apart from the hit test, which ignores alpha and would accept an invisible button.
bool Shown(const SceneObject& object) { return ResolveGroups(object).alpha > 0.0f; }

}  // namespace

std::optional<Vec2> FindButtonScreenCenter(std::string_view name) {
    // A toggle is tapped like a button.
    for (Selectable* control : Engine::Current().FindObjectsOfType<Selectable>()) {
        SceneObject& object = control->Owner();
        const bool tappable = dynamic_cast<Button*>(control) || dynamic_cast<Toggle*>(control);
        if (!tappable || object.Name() != name || !control->IsInteractable() || !Shown(object)) continue;
        const auto* layout = object.GetBehaviour<LayoutRect>();
        if (!layout) continue;
        const Vec2 center = Center(layout->ScreenRect());
        // Anything in front that catches the pointer rules this control out, and the search goes
        // on to the next of that name. A hit on a child, such as the button's label, still counts
        // because ClickTarget climbs to the parent.
        if (ClickTarget(HitTest(center)) == &object) return center;
    }
    return std::nullopt;
}

std::optional<std::string> ReadControlText(std::string_view name) {
    for (Behaviour* b : Engine::Current().FindObjectsOfType<Behaviour>()) {
        const SceneObject& object = b->Owner();
        if (object.Name() != name || !Shown(object)) continue;
        if (const auto* label = dynamic_cast<const TextBase*>(b)) return label->text;
        if (const auto* field = dynamic_cast<const InputField*>(b)) return field->text;
    }
    return std::nullopt;
}

}  // namespace pf
