#pragma once
// Templates: trees of scene objects described as data, instanced into a scene.
// Instancing builds every object and behaviour first, then lets each behaviour's configure step
// set its fields (references to other objects of the same tree are resolved through the context,
// by the node's place in depth-first order), and only then runs creation and enable for the
// active objects. So a behaviour sees its fields already set in OnCreate.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/math/vector.h"

namespace pf {

class Behaviour;
class SceneObject;

// The objects made from one template or scene description, in depth-first node order.
class InstanceContext {
public:
    SceneObject* ObjectAt(size_t nodeIndex) const { return nodeIndex < objects.size() ? objects[nodeIndex] : nullptr; }
    std::vector<SceneObject*> objects;
};

struct BehaviourRecipe {
    std::string typeName;
    std::function<Behaviour*(SceneObject&)> create;
    // Sets fields; may be empty.
    std::function<void(Behaviour&, const InstanceContext&)> configure;
};

struct TemplateNode {
    std::string name;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    std::vector<BehaviourRecipe> behaviours;
    std::vector<TemplateNode> children;
};

// A template: one root node. `path` is the asset path it came from, when it came from a file.
struct Template {
    TemplateNode root;
    std::string path;
};
using TemplateRef = std::shared_ptr<const Template>;

// Where a file's template fields are loaded from (the assets folder, in the game).
class TemplateLoader {
public:
    virtual ~TemplateLoader() = default;
    // False, with the reason, when the path may not be used (outside the folder); otherwise true,
    // with the template or none when it cannot be loaded (the loader logs why).
    virtual bool LoadTemplateAt(std::string_view assetPath, TemplateRef& out, std::string& error) = 0;
};

// A scene: its root nodes, in order.
struct SceneDescription {
    std::string name;
    std::vector<TemplateNode> roots;
};

// Adds a behaviour of type T to a node, with an optional step that sets its fields.
template <class T>
BehaviourRecipe MakeBehaviourRecipe(std::string typeName, std::function<void(T&, const InstanceContext&)> configure = {}) {
    BehaviourRecipe recipe;
    recipe.typeName = std::move(typeName);
    recipe.create = [](SceneObject& owner) -> Behaviour* { return owner.template AddBehaviour<T>(); };
    if (configure)
        recipe.configure = [configure](Behaviour& b, const InstanceContext& ctx) { configure(static_cast<T&>(b), ctx); };
    return recipe;
}

}  // namespace pf
