/*
 * Turns live scene objects back into the JSON that the asset reader takes, in two walks over the
 * same tree. MakeContext first collects the path of each saved object and the paths that several
 * share; WriteObject then builds the JSON and passes that context to the field writers. Faults
 * gather in the context and come back beside the JSON, which is produced even so.
 */
#include "platform/io/asset_writer.h"

#include <cmath>
#include <unordered_set>

#include "platform/io/platform_types.h"
#include "platform/math/elementary.h"

namespace pf {

namespace {

void CollectPaths(const SceneObject& object, const std::string& parentPath,
                  std::unordered_map<const SceneObject*, std::string>& paths, std::unordered_set<std::string>& seen,
                  std::unordered_set<std::string>& ambiguous) {
    // Leaves out the whole subtree, matching WriteObject, which skips the same children.
    if (object.NotSaved()) return;
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    // Two siblings "Fish" under "Tank" both get "Tank/Fish"; the second insert fails and marks
    // that path ambiguous.
    if (!seen.insert(path).second) ambiguous.insert(path);
    paths.emplace(&object, path);
    for (const Transform* child : object.GetTransform().Children())
        CollectPaths(child->Owner(), path, paths, seen, ambiguous);
}

Json Rotation(const Quat& q) {
    // With x and y at 0 the turn is about z alone: z = w = 0.7071 gives 2 * 45 = 90 degrees, which
    // ReadRotation halves again.
    if (q.x == 0.0f && q.y == 0.0f) return WriteValue(glm::degrees(2.0f * Atan2(q.z, q.w)));
    return WriteValue(Vec4(q.x, q.y, q.z, q.w));
}

Json WriteObject(const SceneObject& object, WriteContext& ctx) {
    Json out = Json::object();
    out["name"] = object.Name();
    // Keys at their defaults are left out. The reader leaves absent keys alone, so the values
    // compared here must match those of a fresh TemplateNode.
    if (!object.ActiveSelf()) out["active"] = false;
    const Transform& t = object.GetTransform();
    if (t.LocalPosition() != Vec3(0.0f)) out["position"] = WriteValue(t.LocalPosition());
    if (t.LocalRotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f)) out["rotation"] = Rotation(t.LocalRotation());
    if (t.LocalScale() != Vec3(1.0f)) out["scale"] = WriteValue(t.LocalScale());
    Json behaviours = Json::array();
    for (const auto& b : object.Behaviours()) {
        // A reference to the object, so that typeid gives the behaviour's own class and not the
        // pointer's type.
        const Behaviour& behaviour = *b;
        const BehaviourType* type = FindBehaviourType(typeid(behaviour));
        if (!type) {
            ctx.Error("\"" + object.Name() + "\" has a behaviour of an unregistered type; it is left out");
            continue;
        }
        Json entry = {{"type", type->name}};
        if (!b->Enabled()) entry["enabled"] = false;
        entry["fields"] = type->writeFields(*b, ctx);
        behaviours.push_back(std::move(entry));
    }
    if (!behaviours.empty()) out["behaviours"] = std::move(behaviours);
    Json children = Json::array();
    for (const Transform* child : t.Children())
        if (!child->Owner().NotSaved()) children.push_back(WriteObject(child->Owner(), ctx));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

WriteContext MakeContext(const std::vector<const SceneObject*>& roots) {
    std::unordered_map<const SceneObject*, std::string> paths;
    std::unordered_set<std::string> seen;
    std::unordered_set<std::string> ambiguous;
    // One `seen` set serves all roots, so two roots of the same name make that path ambiguous, as
    // in the reader.
    for (const SceneObject* root : roots) CollectPaths(*root, "", paths, seen, ambiguous);
    return WriteContext(std::move(paths), std::move(ambiguous));
}

}  // namespace

WrittenFile WriteSceneJson(const std::vector<const SceneObject*>& roots) {
    RegisterPlatformTypes();
    WriteContext ctx = MakeContext(roots);
    Json objects = Json::array();
    for (const SceneObject* root : roots)
        if (!root->NotSaved()) objects.push_back(WriteObject(*root, ctx));
    return {Json{{"objects", std::move(objects)}}, ctx.Errors()};
}

WrittenFile WriteTemplateJson(const SceneObject& root) {
    RegisterPlatformTypes();
    // Paths start at this root's own name, whatever its parent in the scene.
    WriteContext ctx = MakeContext({&root});
    Json object = WriteObject(root, ctx);
    return {Json{{"root", std::move(object)}}, ctx.Errors()};
}

}  // namespace pf
