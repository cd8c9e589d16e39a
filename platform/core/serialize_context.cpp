// Where a value sits while a file is read or written, and the references between objects and templates.
#include "platform/base/log.h"
#include "platform/base/quoted_name.h"
#include "platform/core/serialize.h"

namespace pf {

// Keeps track of where reading has got to in a file, and converts references between their JSON
// form and what the program uses. Nested Scope objects extend the field path while codecs descend,
// and Describe puts that position in front of messages. When reading, the reference codecs go
// through FindObject and BehavioursOf to get a node index; when writing, they go through
// WriteContext::PathOf to get a path. A reference that cannot be resolved is reported, and then
// fails the read or is written as null.
ReadContext::ReadContext(std::string file, const FileObjects* objects, TemplateLoader* library)
    : file_(std::move(file)), objects_(objects), library_(library) {}

// Empty parts are left out. With file "a.json", no object path, field path "speed" and the text
// "bad", the result is "a.json: field speed: bad".
std::string ReadContext::Describe(std::string_view what) const {
    std::string line = file_ + ": ";
    if (!objectPath_.empty()) line += "object " + QuoteName(objectPath_) + (fieldPath_.empty() ? ": " : ", ");
    if (!fieldPath_.empty()) line += "field " + fieldPath_ + ": ";
    line += what;
    return line;
}

// Raises errors_ as well as logging, so a problem that should count against the read has to come
// through here and not straight through LogError.
void ReadContext::Error(std::string_view what) {
    ++errors_;
    LogError(Describe(what));
}

// The length is taken before anything is appended, so the destructor can restore the path.
// Entering "speed" inside "stats" gives "stats.speed" with length_ 5; at the top level no dot is
// added.
ReadContext::Scope::Scope(ReadContext& ctx, std::string_view name) : ctx_(ctx), length_(ctx.fieldPath_.size()) {
    if (!ctx_.fieldPath_.empty()) ctx_.fieldPath_ += '.';
    ctx_.fieldPath_ += ShortName(name);
}

// An index joins without a dot: index 2 inside "points" gives "points[2]".
ReadContext::Scope::Scope(ReadContext& ctx, size_t index) : ctx_(ctx), length_(ctx.fieldPath_.size()) {
    ctx_.fieldPath_.append(1, '[').append(std::to_string(index)).append(1, ']');
}

// Scopes must end in the reverse order of their creation, as nested locals do. If an outer one
// ended first, the inner resize would lengthen the path again with null characters.
ReadContext::Scope::~Scope() { ctx_.fieldPath_.resize(length_); }

// Each failure is reported here, so callers just pass the empty result on without a message of
// their own.
std::optional<int32_t> ReadContext::FindObject(std::string_view path) {
    if (!objects_) {
        Error("references to objects cannot be used here");
        return std::nullopt;
    }
    auto it = objects_->byPath.find(std::string(path));
    if (it == objects_->byPath.end()) {
        Error("reference " + QuoteName(path) + " names no object in this file");
        return std::nullopt;
    }
    // The marker is stored where an index would be, so it has to be caught before the value is
    // returned as a node.
    if (it->second == FileObjects::kAmbiguous) {
        Error("reference " + QuoteName(path) + " is ambiguous: more than one object has this path");
        return std::nullopt;
    }
    return it->second;
}

// Returns a reference, so the empty answer is a static vector that outlives the call. A negative
// node, such as the -1 of a null reference, gets that empty list.
const std::vector<const BehaviourType*>& ReadContext::BehavioursOf(int32_t node) const {
    static const std::vector<const BehaviourType*> none;
    if (!objects_ || node < 0 || static_cast<size_t>(node) >= objects_->behaviours.size()) return none;
    return objects_->behaviours[static_cast<size_t>(node)];
}

// Returns false only for a counted error. A load that succeeds but leaves out empty still returns
// true, so the field reads as holding no template.
bool ReadContext::LoadTemplate(std::string_view assetPath, TemplateRef& out) {
    std::string error;
    if (!library_) {
        Error("templates cannot be loaded here");
        return false;
    }
    if (!library_->LoadTemplateAt(assetPath, out, error)) {
        Error(error);
        return false;
    }
    // Logged directly, which leaves errors_ unchanged: a missing template does not count as a read
    // error.
    if (!out) LogError(Describe("template " + QuoteName(assetPath) + " could not be loaded; it counts as missing"));
    return true;
}

// The object must be non-null and alive, because its name is read for the message when it is not
// found. Callers test for null first.
std::optional<std::string> WriteContext::PathOf(const SceneObject* object) {
    auto it = paths_.find(object);
    if (it == paths_.end()) {
        Error("a reference to \"" + object->Name() + "\", which lies outside what is written, is left empty");
        return std::nullopt;
    }
    // A path shared by several objects would not say which one is meant, and FindObject refuses
    // such a path on reading.
    if (ambiguous_.count(it->second)) {
        Error("a reference to \"" + it->second + "\" is left empty: more than one object has this path");
        return std::nullopt;
    }
    return it->second;
}

void WriteContext::Error(std::string_view what) { errors_.emplace_back(what); }

// --- references ---

namespace {

// {"ref": "Path"} or {"ref": "Path", "type": "Name"} (the type only when allowed).
bool ReadRefObject(const Json& j, std::string& path, std::string* type, ReadContext& ctx) {
    // The order of the tests matters: j is const, and indexing a const object with a missing key
    // is not allowed, so contains comes before j["ref"].
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        ctx.Error(type ? "expected a reference {\"ref\": \"Path/To/Object\", \"type\": \"Behaviour\"} or null"
                       : "expected a reference {\"ref\": \"Path/To/Object\"} or null");
        return false;
    }
    // A bad key does not stop the loop, so one pass reports every problem in the reference.
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (key == "ref") continue;
        // With a null type pointer, as for plain object references, a "type" key falls through and
        // is reported as unknown.
        if (key == "type" && type) {
            if (value.is_string()) {
                *type = value.get<std::string>();
            } else {
                ctx.Error("the \"type\" of a reference is a behaviour type name");
                ok = false;
            }
            continue;
        }
        ctx.Error("a reference has no key " + QuoteName(key));
        ok = false;
    }
    path = j["ref"].get<std::string>();
    return ok;
}

}  // namespace

// The result is a node index, not a pointer. It is -1 for null and also after a failure, so the
// return value tells the two apart.
bool FieldCodec<Handle<SceneObject>>::Read(const Json& j, int32_t& out, ReadContext& ctx) {
    out = -1;
    if (j.is_null()) return true;
    std::string path;
    if (!ReadRefObject(j, path, nullptr, ctx)) return false;
    std::optional<int32_t> node = ctx.FindObject(path);
    if (!node) return false;
    out = *node;
    return true;
}

// An empty handle becomes null silently; an object without a usable path also becomes null, but
// PathOf has reported it.
Json FieldCodec<Handle<SceneObject>>::Write(const Handle<SceneObject>& h, WriteContext& ctx) {
    const SceneObject* object = h.Get();
    if (!object) return nullptr;
    std::optional<std::string> path = ctx.PathOf(object);
    if (!path) return nullptr;
    return Json{{"ref", *path}};
}

// With a type name, exactly that type must fit the field and be on the object. Without one, any
// behaviour there that passes accepts will do.
bool ReadBehaviourRef(const Json& j, BehaviourRef& out, bool (*accepts)(const BehaviourType&), ReadContext& ctx) {
    out = {};
    if (j.is_null()) return true;
    std::string path;
    std::string typeName;
    if (!ReadRefObject(j, path, &typeName, ctx)) return false;
    std::optional<int32_t> node = ctx.FindObject(path);
    if (!node) return false;
    const std::vector<const BehaviourType*>& onNode = ctx.BehavioursOf(*node);
    if (!typeName.empty()) {
        const BehaviourType* type = FindBehaviourType(typeName);
        if (!type) {
            ctx.Error("unknown behaviour type " + QuoteName(typeName));
            return false;
        }
        // Tested before presence, so a type that can never fit is reported as such whether or not
        // the object has it.
        if (!accepts(*type)) {
            ctx.Error("a " + typeName + " does not fit this field");
            return false;
        }
        // Types are compared by address, so the entries in onNode must be the same registry
        // objects that FindBehaviourType returns.
        bool present = false;
        for (const BehaviourType* t : onNode) present = present || t == type;
        if (!present) {
            ctx.Error("object " + QuoteName(path) + " has no " + typeName);
            return false;
        }
        out = {*node, type};
        return true;
    }
    // Entries can be null, hence the test before accepts. The null type stored on success records
    // that the file named none: node 4 gives {4, nullptr}, not {4, type}.
    for (const BehaviourType* t : onNode)
        if (t && accepts(*t)) {
            out = {*node, nullptr};
            return true;
        }
    ctx.Error("object " + QuoteName(path) + " has no behaviour that fits this field");
    return false;
}

Behaviour* FindNamedBehaviour(const SceneObject& object, const BehaviourType& type) { return type.findFirst(object); }

Json WriteBehaviourRef(const Behaviour* behaviour, WriteContext& ctx) {
    if (!behaviour) return nullptr;
    const SceneObject& owner = behaviour->Owner();
    std::optional<std::string> path = ctx.PathOf(&owner);
    if (!path) return nullptr;
    const BehaviourType* type = FindBehaviourType(typeid(*behaviour));
    if (!type) {
        ctx.Error("a reference to a behaviour of an unregistered type is left empty");
        return nullptr;
    }
    // The written form holds a path and a type but no position, so it can only mean the first
    // behaviour of that type. Unlike the failures above, this one is reported and the reference is
    // still written.
    if (type->findFirst(owner) != behaviour) {
        ctx.Error("a reference to the second " + type->name + " of \"" + *path + "\" cannot be written; it names the first");
    }
    return Json{{"ref", *path}, {"type", type->name}};
}

// --- templates ---

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.Error("expected a template's asset path, such as \"templates/fish/Clownfish.json\", or null");
        return false;
    }
    return ctx.LoadTemplate(j.get_ref<const std::string&>(), out);
}

// Only the asset path is written, never the template's contents, so a template without a path has
// nothing to be found by later.
Json FieldCodec<TemplateRef>::Write(const TemplateRef& t, WriteContext& ctx) {
    if (!t) return nullptr;
    if (t->path.empty()) {
        ctx.Error("a template made in code has no asset path; it is left empty");
        return nullptr;
    }
    return Json(t->path);
}

}  // namespace pf
