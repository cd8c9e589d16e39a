// Scene and template files: JSON trees of objects, checked whole before anything is built.
//
// Reading goes in two passes. The first walks the objects: names, flags, transforms and the
// tree, giving every object its depth-first index and path. The second reads the behaviours
// and their fields, so a reference may name any object of the file, before or after it.
#include "platform/io/asset_reader.h"

#include <cmath>
#include <initializer_list>

#include "platform/io/asset_library.h"
#include "platform/io/json_text.h"
#include "platform/io/platform_types.h"
#include "platform/base/quoted_name.h"
#include "platform/core/serialize.h"
#include "platform/math/elementary.h"

namespace pf {

namespace {

// Deeper nesting is refused: no authored tree comes close, and it keeps the walk's stack small.
constexpr int kMaxDepth = 64;

// Parses without exceptions, so a bad file cannot unwind through the game, and with the nesting
// bounded, so no file can exhaust the stack.
bool ParseJson(std::string_view text, Json& out, ReadContext& ctx) {
    std::string error;
    if (ParseJsonText(text, out, error)) return true;
    ctx.Error("not JSON: " + error);
    return false;
}

// Reports every key of an object that is not among the allowed ones.
bool CheckKeys(const Json& j, std::initializer_list<std::string_view> allowed, ReadContext& ctx) {
    bool ok = true;
    std::vector<std::string_view> known(allowed);
    for (const auto& [key, value] : j.items()) {
        bool found = false;
        for (std::string_view a : allowed) found = found || key == a;
        if (found) continue;
        const std::string hint = ClosestName(key, known);
        ReadContext::Scope scope(ctx, key);
        ctx.Error(hint.empty() ? std::string("no such key") : "no such key (did you mean \"" + hint + "\"?)");
        ok = false;
    }
    return ok;
}

// A list of 2 or 3 numbers; z keeps its value when left out.
bool ReadVec2or3(const Json& j, Vec3& out, ReadContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) {
        ctx.Error("expected [x, y] or [x, y, z]");
        return false;
    }
    Vec2 xy;
    Vec3 xyz = out;
    const bool ok = j.size() == 2 ? ReadValue(j, xy, ctx) : ReadValue(j, xyz, ctx);
    if (!ok) return false;
    out = j.size() == 2 ? Vec3(xy, out.z) : xyz;
    return true;
}

// Degrees about z, or a quaternion [x, y, z, w].
bool ReadRotation(const Json& j, Quat& out, ReadContext& ctx) {
    if (j.is_number()) {
        float degrees = 0.0f;
        if (!ReadValue(j, degrees, ctx)) return false;
        const float half = glm::radians(degrees) * 0.5f;
        out = Quat(Cos(half), 0.0f, 0.0f, Sin(half));  // about z
        return true;
    }
    Vec4 q;
    if (!j.is_array() || j.size() != 4) {
        ctx.Error("expected degrees about z, or a quaternion [x, y, z, w]");
        return false;
    }
    if (!ReadValue(j, q, ctx)) return false;
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        ctx.Error("a quaternion of length 0");
        return false;
    }
    out = Quat(q.w / length, q.x / length, q.y / length, q.z / length);
    return true;
}

struct PendingObject {
    TemplateNode* node;
    const Json* json;
    std::string path;
};

class FileReader {
public:
    FileReader(const std::string& file, AssetLibrary* library) : ctx_(file, &objects_, library) {}

    ReadContext& Context() { return ctx_; }

    // First pass: the object, its transform and its children.
    void ReadObject(const Json& j, TemplateNode& node, const std::string& parentPath, size_t index, int depth) {
        ctx_.SetObjectPath(parentPath);
        if (!j.is_object()) {
            // Named by its place: in a parent's children, or among a scene's objects.
            ReadContext::Scope scope(ctx_, (parentPath.empty() ? "objects[" : "children[") + std::to_string(index) + "]");
            ctx_.Error("expected an object");
            return;
        }
        if (depth > kMaxDepth) {
            ctx_.Error("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
            return;
        }
        const std::string path = ObjectPath(j, parentPath, index);
        ctx_.SetObjectPath(path);
        CheckKeys(j, {"name", "active", "position", "rotation", "scale", "behaviours", "children"}, ctx_);
        if (const auto name = j.find("name"); name != j.end()) {
            ReadContext::Scope scope(ctx_, "name");
            if (ReadValue(*name, node.name, ctx_) && node.name.find('/') != std::string::npos)
                ctx_.Error("a name may not hold '/', which separates the names of a path");
        } else {
            ctx_.Error("every object needs a \"name\"");
        }
        Register(j, path, node);
        ReadOptional(j, "active", [&](const Json& v) { ReadValue(v, node.active, ctx_); });
        ReadOptional(j, "position", [&](const Json& v) { ReadVec2or3(v, node.position, ctx_); });
        ReadOptional(j, "rotation", [&](const Json& v) { ReadRotation(v, node.rotation, ctx_); });
        ReadOptional(j, "scale", [&](const Json& v) { ReadVec2or3(v, node.scale, ctx_); });
        if (const auto b = j.find("behaviours"); b != j.end() && !b->is_array()) {
            ReadContext::Scope scope(ctx_, "behaviours");
            ctx_.Error("expected a list of behaviours");
        }
        const auto children = j.find("children");
        if (children == j.end()) return;
        if (!children->is_array()) {
            ReadContext::Scope scope(ctx_, "children");
            ctx_.Error("expected a list of objects");
            return;
        }
        node.children.reserve(children->size());  // pending_ keeps pointers to these nodes
        for (size_t i = 0; i < children->size(); ++i) {
            node.children.emplace_back();
            ReadObject((*children)[i], node.children.back(), path, i, depth + 1);
        }
    }

    // Second pass: the behaviours of every object read in the first.
    void ReadBehaviours() {
        for (PendingObject& pending : pending_) {
            ctx_.SetObjectPath(pending.path);
            const auto list = pending.json->find("behaviours");
            if (list == pending.json->end() || !list->is_array()) continue;
            for (size_t i = 0; i < list->size(); ++i) ReadBehaviour((*list)[i], i, *pending.node);
        }
    }

private:
    std::string ObjectPath(const Json& j, const std::string& parentPath, size_t index) const {
        const auto name = j.find("name");
        const std::string own = name != j.end() && name->is_string() ? name->get<std::string>()
                                                                     : "(object " + std::to_string(index) + ")";
        return parentPath.empty() ? own : parentPath + "/" + own;
    }

    // Gives the object its index and path, and notes its behaviour types for reference checks.
    void Register(const Json& j, const std::string& path, TemplateNode& node) {
        const auto index = static_cast<int32_t>(objects_.behaviours.size());
        auto [it, inserted] = objects_.byPath.emplace(path, index);
        if (!inserted) it->second = FileObjects::kAmbiguous;
        std::vector<const BehaviourType*>& types = objects_.behaviours.emplace_back();
        if (const auto list = j.find("behaviours"); list != j.end() && list->is_array())
            for (const Json& b : *list) {
                const auto type = b.is_object() ? b.find("type") : b.end();
                types.push_back(type != b.end() && type->is_string() ? FindBehaviourType(type->get<std::string>())
                                                                       : nullptr);
            }
        pending_.push_back({&node, &j, path});
    }

    template <class Read>
    void ReadOptional(const Json& j, const char* key, Read&& read) {
        const auto it = j.find(key);
        if (it == j.end()) return;
        ReadContext::Scope scope(ctx_, key);
        read(*it);
    }

    void ReadBehaviour(const Json& j, size_t index, TemplateNode& node) {
        const BehaviourType* type = nullptr;
        bool enabled = true;
        {
            // Faults of the entry itself are named by its place in the list.
            ReadContext::Scope scope(ctx_, "behaviours[" + std::to_string(index) + "]");
            if (!j.is_object()) {
                ctx_.Error("expected a behaviour {\"type\": \"Name\", \"fields\": {...}}");
                return;
            }
            CheckKeys(j, {"type", "enabled", "fields"}, ctx_);
            type = ReadType(j);
            if (!type) return;
            if (const auto e = j.find("enabled"); e != j.end()) {
                ReadContext::Scope enabledScope(ctx_, "enabled");
                ReadValue(*e, enabled, ctx_);
            }
        }
        // Faults of a field are named TYPE.FIELD.
        std::function<void(Behaviour&, const InstanceContext&)> configure;
        if (const auto fields = j.find("fields"); fields != j.end()) {
            ReadContext::Scope fieldsScope(ctx_, type->name);
            if (!type->readFields(*fields, ctx_, configure)) return;
        }
        BehaviourRecipe recipe;
        recipe.typeName = type->name;
        recipe.create = type->addTo;
        if (!enabled)
            recipe.configure = [configure](Behaviour& b, const InstanceContext& ic) {
                if (configure) configure(b, ic);
                b.SetEnabled(false);
            };
        else
            recipe.configure = std::move(configure);
        node.behaviours.push_back(std::move(recipe));
    }

    const BehaviourType* ReadType(const Json& j) {
        const auto typeName = j.find("type");
        if (typeName == j.end() || !typeName->is_string()) {
            ctx_.Error("every behaviour needs a \"type\", the name of its class");
            return nullptr;
        }
        const std::string& name = typeName->get_ref<const std::string&>();
        if (const BehaviourType* type = FindBehaviourType(name)) return type;
        const std::vector<std::string> names = RegisteredBehaviourNames();
        const std::string hint = ClosestName(name, std::vector<std::string_view>(names.begin(), names.end()));
        ctx_.Error("unknown behaviour type " + QuoteName(name) + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
        return nullptr;
    }

    FileObjects objects_;
    ReadContext ctx_;
    std::vector<PendingObject> pending_;
};

// The frame both kinds of file share: JSON, one top-level key holding the objects, both passes.
// `build` reads the objects under the key into the result with the reader's first pass.
template <class Result, class Build>
std::shared_ptr<Result> ReadFile(std::string_view text, const std::string& file, AssetLibrary* library,
                                 const char* key, Json::value_t holds, const char* form, Build&& build) {
    RegisterPlatformTypes();
    FileReader reader(file, library);
    ReadContext& ctx = reader.Context();
    Json j;
    if (!ParseJson(text, j, ctx)) return nullptr;
    if (!j.is_object() || !j.contains(key) || j[key].type() != holds) {
        ctx.Error(form);
        return nullptr;
    }
    CheckKeys(j, {key}, ctx);
    auto result = std::make_shared<Result>();
    build(reader, j[key], *result);
    reader.ReadBehaviours();
    return ctx.ErrorCount() == 0 ? result : nullptr;
}

}  // namespace

std::shared_ptr<SceneDescription> ReadSceneText(std::string_view text, const std::string& file, AssetLibrary* library) {
    return ReadFile<SceneDescription>(text, file, library, "objects", Json::value_t::array,
                                      "a scene file is an object {\"objects\": [...]}",
                                      [](FileReader& reader, const Json& objects, SceneDescription& scene) {
                                          scene.roots.reserve(objects.size());  // the reader keeps pointers
                                          for (size_t i = 0; i < objects.size(); ++i) {
                                              scene.roots.emplace_back();
                                              reader.ReadObject(objects[i], scene.roots.back(), "", i, 0);
                                          }
                                      });
}

std::shared_ptr<Template> ReadTemplateText(std::string_view text, const std::string& file, AssetLibrary* library) {
    return ReadFile<Template>(text, file, library, "root", Json::value_t::object,
                              "a template file is an object {\"root\": {...}}",
                              [](FileReader& reader, const Json& root, Template& tmpl) {
                                  reader.ReadObject(root, tmpl.root, "", 0, 0);
                              });
}

}  // namespace pf
