#pragma once
// Serialized fields: the members of a behaviour that scene and template files may set.
//
// The one way to declare a type's fields and register it, for every platform and game type:
//   1. its header declares a static member DescribeFields (nested structs too);
//   2. its module's field list defines it, naming each field once: one file per module
//      (platform/ui/ui_types.cpp, ..., Script/Hook/HookTypes.cpp), the one place of the module that
//      includes this header, and with it the JSON library, the build's slowest header. The
//      behaviours' own files include only serialize_fwd.h, so editing one compiles without it;
//   3. the same file's type list (RegisterUiTypes, ..., RegisterHookTypes, each called by the
//      platform's or the game's list) calls RegisterBehaviour<T>("Name").
// The type lists are plain calls, made before the first file is read (RegisterPlatformTypes by the
// reader and writer themselves, RegisterGameTypes by each program that reads the game's files), so
// no registration hangs on a static initialiser that the linker may drop with an unused object
// file, or on an include a file may forget.
//
//   // Script/Hook/HookData.h
//   #include "platform/core/serialize_fwd.h"
//   class HookData : public pf::Behaviour {
//   public:
//       static void DescribeFields(pf::FieldList<HookData>& f);
//       int hookFishLimit = 5;   // the class default holds when a file leaves the field out
//   };
//
//   // Script/Hook/HookTypes.cpp
//   #include "Script/Hook/HookData.h"
//   #include "platform/core/serialize.h"
//   void HookData::DescribeFields(pf::FieldList<HookData>& f) {
//       f.Field("hookFishLimit", &HookData::hookFishLimit);
//   }
//   void RegisterHookTypes() {
//       pf::RegisterBehaviour<HookData>("HookData");   // files then say {"type": "HookData", ...}
//   }
//
// Field lists rather than field descriptions erased of their types behind a small header: the
// codecs stay templates checked at compile time (a member whose type has no codec does not
// compile) and the JSON library is still kept to one file per module. Each entry of a list is plain
// data: its name, the member pointer and two function pointers, one to find the member and a table
// of the member type's codec, made once per type, not once per field. Entries of closures (three
// std::functions a field: reader, the setter it made, writer) were most of the field lists' compile
// time; a value read is kept untyped (FieldSetter) and set by its codec through the table, a call
// through a pointer as a std::function's was.
//
// Member kinds: bool, integers (range-checked), float, double, std::string, enums (by name when
// pf::EnumNames<E> is specialised, else by number), Vec2/Vec3/Vec4, Color, Rect, Curve,
// std::vector and std::array of any kind, nested structs with their own DescribeFields,
// Handle<SceneObject> (objects and transforms), Handle<SomeBehaviour> and TemplateRef.
// The JSON forms are documented in assets/README.md.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/type_lookup.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/vector.h"

namespace pf {

using Json = nlohmann::ordered_json;

struct BehaviourType;

// ---------------------------------------------------------------------------------------------
// Reading and writing contexts: where a value sits (for messages) and what references may name.

// The objects of the file being read, for checking references before anything is built.
struct FileObjects {
    static constexpr int32_t kAmbiguous = -2;
    // Path from the file's top ("Sea/Chunk 1") to depth-first node index, or kAmbiguous.
    std::unordered_map<std::string, int32_t> byPath;
    // The registered types of each node's behaviours, in file order (null for unknown types).
    std::vector<std::vector<const BehaviourType*>> behaviours;
};

class ReadContext {
public:
    // `objects` and `library` may be null: references, or templates, are then refused.
    ReadContext(std::string file, const FileObjects* objects, TemplateLoader* library);

    // Reports a fault of this file at the current place; the load fails when any was reported.
    void Error(std::string_view what);
    int ErrorCount() const { return errors_; }
    // The message Error would log, for callers that log it themselves.
    std::string Describe(std::string_view what) const;

    const std::string& File() const { return file_; }
    void SetObjectPath(std::string path) { objectPath_ = std::move(path); }

    // The node named by a path from the file's top; reports the fault and returns none otherwise.
    std::optional<int32_t> FindObject(std::string_view path);
    const std::vector<const BehaviourType*>& BehavioursOf(int32_t node) const;

    // Loads a template by asset path. A path that may not be used (outside the assets folder,
    // no library) is a fault of this file: false. A template that cannot load is logged and
    // comes back as none, which its user treats as missing: true.
    bool LoadTemplate(std::string_view assetPath, TemplateRef& out);

    // Names a field, or an entry of a list, for as long as it lives.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view name);
        Scope(ReadContext& ctx, size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
        size_t length_;
    };

private:
    std::string file_;
    std::string objectPath_;
    std::string fieldPath_;
    const FileObjects* objects_;
    TemplateLoader* library_;
    int errors_ = 0;
};

class WriteContext {
public:
    // `paths`: every object of the tree being written and its path from the tree's top;
    // `ambiguous`: the paths that more than one of them shares.
    WriteContext(std::unordered_map<const SceneObject*, std::string> paths, std::unordered_set<std::string> ambiguous)
        : paths_(std::move(paths)), ambiguous_(std::move(ambiguous)) {}

    // The path of an object of the tree; reports and returns none for an object outside it or
    // one whose path does not name it alone.
    std::optional<std::string> PathOf(const SceneObject* object);
    void Error(std::string_view what);
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::unordered_map<const SceneObject*, std::string> paths_;
    std::unordered_set<std::string> ambiguous_;
    std::vector<std::string> errors_;
};

// ---------------------------------------------------------------------------------------------
// Codecs: one per member kind. Each has
//   using Parsed = ...;  the value as read from a file (references still as node indices)
//   static bool Read(const Json&, Parsed&, ReadContext&);          reports its own faults
//   static void Apply(const Parsed&, V& member, const InstanceContext&);
//   static Json Write(const V&, WriteContext&);

template <class V>
struct FieldCodec;

// Plain values: read and written by these overloads (serialize_values.cpp).
bool ReadValue(const Json& j, bool& out, ReadContext& ctx);
bool ReadValue(const Json& j, float& out, ReadContext& ctx);
bool ReadValue(const Json& j, double& out, ReadContext& ctx);
bool ReadValue(const Json& j, std::string& out, ReadContext& ctx);
bool ReadValue(const Json& j, Vec2& out, ReadContext& ctx);
bool ReadValue(const Json& j, Vec3& out, ReadContext& ctx);
bool ReadValue(const Json& j, Vec4& out, ReadContext& ctx);
bool ReadValue(const Json& j, Color& out, ReadContext& ctx);
bool ReadValue(const Json& j, Rect& out, ReadContext& ctx);
bool ReadValue(const Json& j, Curve& out, ReadContext& ctx);
Json WriteValue(bool v);
Json WriteValue(float v);
Json WriteValue(double v);
Json WriteValue(const std::string& v);
Json WriteValue(const Vec2& v);
Json WriteValue(const Vec3& v);
Json WriteValue(const Vec4& v);
Json WriteValue(const Color& v);
Json WriteValue(const Rect& v);
Json WriteValue(const Curve& v);

template <class V>
concept PlainValue = requires(const Json& j, V& v, ReadContext& ctx) {
    { ReadValue(j, v, ctx) } -> std::same_as<bool>;
    { WriteValue(v) } -> std::same_as<Json>;
};

template <PlainValue V>
struct FieldCodec<V> {
    using Parsed = V;
    static bool Read(const Json& j, V& out, ReadContext& ctx) { return ReadValue(j, out, ctx); }
    static void Apply(const V& in, V& out, const InstanceContext&) { out = in; }
    static Json Write(const V& v, WriteContext&) { return WriteValue(v); }
};

// Integers other than bool, range-checked against the member's type.
bool ReadInteger(const Json& j, int64_t& out, int64_t min, int64_t max, ReadContext& ctx);

template <class V>
    requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct FieldCodec<V> {
    using Parsed = V;
    static bool Read(const Json& j, V& out, ReadContext& ctx) {
        int64_t n = 0;
        if (!ReadInteger(j, n, static_cast<int64_t>(std::numeric_limits<V>::min()),
                         static_cast<int64_t>(std::min<uint64_t>(std::numeric_limits<V>::max(), INT64_MAX)), ctx))
            return false;
        out = static_cast<V>(n);
        return true;
    }
    static void Apply(const V& in, V& out, const InstanceContext&) { out = in; }
    static Json Write(const V& v, WriteContext&) { return Json(v); }
};

// Enum names: see serialize_fwd.h. With a specialisation of EnumNames, files may give a name or
// a number, and a number must be one of the listed values; without, any number in range.
struct EnumChoice {
    std::string_view name;
    int64_t value;
};
// choices == nullptr: any number in range.
bool ReadEnum(const Json& j, int64_t& out, const EnumChoice* choices, size_t count, int64_t min, int64_t max,
              ReadContext& ctx);
Json WriteEnum(int64_t value, const EnumChoice* choices, size_t count);

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    using Parsed = E;
    using Under = std::underlying_type_t<E>;
    static constexpr bool kNamed = requires { EnumNames<E>::values; };

    static const std::vector<EnumChoice>& Choices() {
        static const std::vector<EnumChoice> choices = [] {
            std::vector<EnumChoice> out;
            if constexpr (kNamed)
                for (const auto& v : EnumNames<E>::values) out.push_back({v.name, static_cast<int64_t>(v.value)});
            return out;
        }();
        return choices;
    }
    static bool Read(const Json& j, E& out, ReadContext& ctx) {
        int64_t n = 0;
        const auto& c = Choices();
        if (!ReadEnum(j, n, kNamed ? c.data() : nullptr, c.size(), static_cast<int64_t>(std::numeric_limits<Under>::min()),
                      static_cast<int64_t>(std::min<uint64_t>(std::numeric_limits<Under>::max(), INT64_MAX)), ctx))
            return false;
        out = static_cast<E>(n);
        return true;
    }
    static void Apply(const E& in, E& out, const InstanceContext&) { out = in; }
    static Json Write(const E& v, WriteContext&) {
        const auto& c = Choices();
        return WriteEnum(static_cast<int64_t>(v), c.data(), c.size());
    }
};

// References to scene objects (and to their transforms): {"ref": "Path/From/Top"} or null.
template <>
struct FieldCodec<Handle<SceneObject>> {
    using Parsed = int32_t;  // node index, -1 for none
    static bool Read(const Json& j, int32_t& out, ReadContext& ctx);
    static void Apply(int32_t node, Handle<SceneObject>& out, const InstanceContext& ctx) {
        out = node < 0 ? nullptr : ctx.ObjectAt(static_cast<size_t>(node));
    }
    static Json Write(const Handle<SceneObject>& h, WriteContext& ctx);
};

// References to behaviours: {"ref": "Path", "type": "HookData"} or {"ref": "Path"} (the first
// behaviour of the member's type on that object), or null.
struct BehaviourRef {
    int32_t node = -1;
    const BehaviourType* type = nullptr;  // named in the file, or none
};
bool ReadBehaviourRef(const Json& j, BehaviourRef& out, bool (*accepts)(const BehaviourType&), ReadContext& ctx);
Behaviour* FindNamedBehaviour(const SceneObject& object, const BehaviourType& type);
Json WriteBehaviourRef(const Behaviour* behaviour, WriteContext& ctx);

template <class T>
    requires std::is_base_of_v<Behaviour, T>
struct FieldCodec<Handle<T>> {
    using Parsed = BehaviourRef;
    static bool Accepts(const BehaviourType& type);
    static bool Read(const Json& j, BehaviourRef& out, ReadContext& ctx) { return ReadBehaviourRef(j, out, &Accepts, ctx); }
    static void Apply(const BehaviourRef& in, Handle<T>& out, const InstanceContext& ctx) {
        out = nullptr;
        if (in.node < 0) return;
        const SceneObject* object = ctx.ObjectAt(static_cast<size_t>(in.node));
        if (!object) return;
        if (in.type)
            out = dynamic_cast<T*>(FindNamedBehaviour(*object, *in.type));
        else
            out = object->GetBehaviour<T>();
    }
    static Json Write(const Handle<T>& h, WriteContext& ctx) { return WriteBehaviourRef(h.Get(), ctx); }
};

// Templates: an asset path such as "templates/fish/Clownfish.json", or null.
template <>
struct FieldCodec<TemplateRef> {
    using Parsed = TemplateRef;
    static bool Read(const Json& j, TemplateRef& out, ReadContext& ctx);
    static void Apply(const TemplateRef& in, TemplateRef& out, const InstanceContext&) { out = in; }
    static Json Write(const TemplateRef& t, WriteContext& ctx);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    using Item = FieldCodec<V>;
    using Parsed = std::vector<typename Item::Parsed>;
    static bool Read(const Json& j, Parsed& out, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return false;
        }
        bool ok = true;
        out.clear();
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            typename Item::Parsed item{};
            ok = Item::Read(j[i], item, ctx) && ok;
            out.push_back(std::move(item));
        }
        return ok;
    }
    static void Apply(const Parsed& in, std::vector<V>& out, const InstanceContext& ctx) {
        out.clear();
        out.reserve(in.size());
        for (const auto& item : in) {
            V value{};
            Item::Apply(item, value, ctx);
            out.push_back(std::move(value));
        }
    }
    static Json Write(const std::vector<V>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const V& item : v) out.push_back(Item::Write(item, ctx));
        return out;
    }
};

// Fixed-size arrays: the file gives exactly N entries.
bool CheckListLength(const Json& j, size_t length, ReadContext& ctx);

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
    using Item = FieldCodec<V>;
    using Parsed = std::array<typename Item::Parsed, N>;
    static bool Read(const Json& j, Parsed& out, ReadContext& ctx) {
        if (!CheckListLength(j, N, ctx)) return false;
        bool ok = true;
        for (size_t i = 0; i < N; ++i) {
            ReadContext::Scope scope(ctx, i);
            ok = Item::Read(j[i], out[i], ctx) && ok;
        }
        return ok;
    }
    static void Apply(const Parsed& in, std::array<V, N>& out, const InstanceContext& ctx) {
        for (size_t i = 0; i < N; ++i) Item::Apply(in[i], out[i], ctx);
    }
    static Json Write(const std::array<V, N>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const V& item : v) out.push_back(Item::Write(item, ctx));
        return out;
    }
};

// ---------------------------------------------------------------------------------------------
// Field lists: each field is one entry of plain data, its member's codec behind function pointers
// made once per member type (not once per field), and the reading, writing and setting loops are
// compiled once for every list (serialize_fields.cpp).

template <class T>
const FieldList<T>& FieldsOf();

// Closest known name to a mistyped one, for "did you mean" hints; empty when none is close.
std::string ClosestName(std::string_view name, const std::vector<std::string_view>& known);

struct FieldEntry;

// A member type's codec with the type erased: the value read from a file (its Parsed) and the
// member travel as untyped pointers, each function casting them back to the types it was made for.
struct ErasedCodec {
    // The value read, or none when the file's value is bad (the codec has reported it).
    std::shared_ptr<const void> (*read)(const Json& j, ReadContext& ctx, const FieldEntry& field);
    void (*apply)(const void* parsed, void* member, const InstanceContext& ctx);
    Json (*write)(const void* member, WriteContext& ctx);
};

template <class V>
struct ErasedCodecOf {
    using Codec = FieldCodec<V>;
    using Parsed = typename Codec::Parsed;
    static std::shared_ptr<const void> Read(const Json& j, ReadContext& ctx, const FieldEntry&) {
        auto parsed = std::make_shared<Parsed>();
        if (!Codec::Read(j, *parsed, ctx)) return nullptr;
        return parsed;
    }
    static void Apply(const void* parsed, void* member, const InstanceContext& ctx) {
        Codec::Apply(*static_cast<const Parsed*>(parsed), *static_cast<V*>(member), ctx);
    }
    static Json Write(const void* member, WriteContext& ctx) { return Codec::Write(*static_cast<const V*>(member), ctx); }
    static constexpr ErasedCodec kCodec{&Read, &Apply, &Write};
};

// A whole number within the field's own [least, most].
template <class V>
struct RangedIntegerCodecOf {
    static std::shared_ptr<const void> Read(const Json& j, ReadContext& ctx, const FieldEntry& field);
    static constexpr ErasedCodec kCodec{&Read, &ErasedCodecOf<V>::Apply, &ErasedCodecOf<V>::Write};
};

// Any data member pointer converts to this one and back unchanged.
struct AnyOwner {};
using AnyMember = char AnyOwner::*;

struct FieldEntry {
    std::string name;
    const ErasedCodec* codec = nullptr;
    // The member within an object of the list's type; `self` holds where it is.
    const void* (*member)(const void* object, const FieldEntry& self) = nullptr;
    AnyMember where = nullptr;
    // For a field a base type declares: the base's own entry, which member steps on to.
    const FieldEntry* inherited = nullptr;
    // The bounds of a ranged whole number.
    int64_t least = 0;
    int64_t most = 0;
};

template <class T, class Owner, class V>
const void* MemberOf(const void* object, const FieldEntry& self) {
    const auto member = reinterpret_cast<V Owner::*>(self.where);
    return &(static_cast<const Owner&>(*static_cast<const T*>(object)).*member);
}

template <class T, class Base>
const void* InheritedMemberOf(const void* object, const FieldEntry& self) {
    const Base& base = *static_cast<const T*>(object);
    return self.inherited->member(&base, *self.inherited);
}

template <class V>
std::shared_ptr<const void> RangedIntegerCodecOf<V>::Read(const Json& j, ReadContext& ctx, const FieldEntry& field) {
    int64_t n = 0;
    if (!ReadInteger(j, n, field.least, field.most, ctx)) return nullptr;
    return std::make_shared<const V>(static_cast<V>(n));
}

// One field's value as read from a file, to be set on any number of new instances.
class FieldSetter {
public:
    FieldSetter(const FieldEntry& field, std::shared_ptr<const void> value) : field_(&field), value_(std::move(value)) {}
    // `object` is of the type of the list that read the value.
    void ApplyTo(void* object, const InstanceContext& ctx) const;

private:
    const FieldEntry* field_;
    std::shared_ptr<const void> value_;
};

// The untyped part of a field list: its entries and the loops over them.
class FieldTable {
public:
    const std::vector<FieldEntry>& Entries() const { return entries_; }
    const FieldEntry* Find(std::string_view name) const;

    // Reads a JSON object of named values. Unknown names and bad values are reported; false then.
    bool ReadObject(const Json& j, std::vector<FieldSetter>& out, ReadContext& ctx) const;

protected:
    void Add(FieldEntry entry);
    Json WriteFields(const void* object, WriteContext& ctx) const;

private:
    void ReportUnknown(std::string_view key, ReadContext& ctx) const;

    std::vector<FieldEntry> entries_;
};

template <class T>
class FieldList : public FieldTable {
public:
    using Setter = FieldSetter;

    // A serialized member of T (or of a base of T), under the name files use.
    template <class V, class Owner>
    FieldList& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to this type or a base of it");
        return Member(std::move(name), member, &ErasedCodecOf<V>::kCodec);
    }

    // A whole-number member that files may set only within [least, most]: a count gets a ceiling,
    // so an edited file cannot ask for a million objects.
    template <class V, class Owner>
        requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
    FieldList& Field(std::string name, V Owner::*member, V least, V most) {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to this type or a base of it");
        return Member(std::move(name), member, &RangedIntegerCodecOf<V>::kCodec, static_cast<int64_t>(least),
                      static_cast<int64_t>(most));
    }

    // Every field a base type declares, before this type's own.
    template <class Base>
    FieldList& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        for (const FieldEntry& base : FieldsOf<Base>().Entries()) {
            FieldEntry e = base;
            e.member = &InheritedMemberOf<T, Base>;
            e.inherited = &base;
            Add(std::move(e));
        }
        return *this;
    }

    // Sets the values read by this list's ReadObject on an instance.
    static void Apply(const std::vector<Setter>& setters, T& object, const InstanceContext& ctx) {
        for (const Setter& set : setters) set.ApplyTo(&object, ctx);
    }

    Json WriteObject(const T& t, WriteContext& ctx) const { return WriteFields(&t, ctx); }

private:
    template <class V, class Owner>
    FieldList& Member(std::string name, V Owner::*member, const ErasedCodec* codec, int64_t least = 0, int64_t most = 0) {
        Add(FieldEntry{std::move(name), codec, &MemberOf<T, Owner, V>, reinterpret_cast<AnyMember>(member), nullptr, least, most});
        return *this;
    }
};

// The fields of T: its static DescribeFields, else none. Built once, on first use.
template <class T>
const FieldList<T>& FieldsOf() {
    static const FieldList<T> fields = [] {
        FieldList<T> f;
        if constexpr (requires { T::DescribeFields(f); }) T::DescribeFields(f);
        return f;
    }();
    return fields;
}

// Nested structs (not behaviours) with their own DescribeFields: a JSON object of their fields.
// Fields the file leaves out keep the member's current value.
template <class S>
concept DescribedStruct = !std::is_base_of_v<Behaviour, S> && std::is_class_v<S> &&
                          requires(FieldList<S>& f) { S::DescribeFields(f); };

template <DescribedStruct S>
struct FieldCodec<S> {
    using Parsed = std::vector<typename FieldList<S>::Setter>;
    static bool Read(const Json& j, Parsed& out, ReadContext& ctx) { return FieldsOf<S>().ReadObject(j, out, ctx); }
    static void Apply(const Parsed& in, S& out, const InstanceContext& ctx) { FieldList<S>::Apply(in, out, ctx); }
    static Json Write(const S& v, WriteContext& ctx) { return FieldsOf<S>().WriteObject(v, ctx); }
};

// ---------------------------------------------------------------------------------------------
// The type registry: behaviour type names to factories and fields.

struct BehaviourType {
    std::string name;
    std::type_index type = typeid(void);
    // A free-standing instance, never attached: used to ask what a type is derived from while a
    // file is checked. So a behaviour's constructor must not need the engine (OnCreate may).
    std::unique_ptr<Behaviour> (*construct)() = nullptr;
    Behaviour* (*addTo)(SceneObject&) = nullptr;
    // The first live behaviour of exactly this type (or derived from it) on an object.
    Behaviour* (*findFirst)(const SceneObject&) = nullptr;
    // Reads a "fields" object into a step that sets them on a new instance.
    bool (*readFields)(const Json& fields, ReadContext& ctx,
                       std::function<void(Behaviour&, const InstanceContext&)>& configure) = nullptr;
    Json (*writeFields)(const Behaviour&, WriteContext&) = nullptr;
};

// Adds a type; a second type under a taken name is refused (reported on standard error).
bool RegisterBehaviourType(BehaviourType type);  // found again by FindBehaviourType (type_lookup.h)
std::vector<std::string> RegisteredBehaviourNames();

// "deepline::HookData" -> "HookData".
std::string_view UnqualifiedName(std::string_view name);

template <class T>
bool RegisterBehaviour(std::string_view name) {
    static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours are registered");
    BehaviourType t;
    t.name = std::string(UnqualifiedName(name));
    t.type = typeid(T);
    t.construct = []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); };
    t.addTo = [](SceneObject& owner) -> Behaviour* { return owner.AddBehaviour<T>(); };
    t.findFirst = [](const SceneObject& owner) -> Behaviour* { return owner.GetBehaviour<T>(); };
    t.readFields = [](const Json& fields, ReadContext& ctx, std::function<void(Behaviour&, const InstanceContext&)>& configure) {
        std::vector<typename FieldList<T>::Setter> setters;
        if (!FieldsOf<T>().ReadObject(fields, setters, ctx)) return false;
        if (!setters.empty())
            configure = [setters = std::move(setters)](Behaviour& b, const InstanceContext& ic) {
                FieldList<T>::Apply(setters, static_cast<T&>(b), ic);
            };
        return true;
    };
    t.writeFields = [](const Behaviour& b, WriteContext& ctx) { return FieldsOf<T>().WriteObject(static_cast<const T&>(b), ctx); };
    return RegisterBehaviourType(std::move(t));
}

template <class T>
    requires std::is_base_of_v<Behaviour, T>
bool FieldCodec<Handle<T>>::Accepts(const BehaviourType& type) {
    const std::unique_ptr<Behaviour> probe = type.construct();
    return dynamic_cast<T*>(probe.get()) != nullptr;
}

}  // namespace pf
