// The behaviour type registry: filled by the modules' type lists, read while files load.
#include <cstdio>
#include <map>

#include "platform/core/serialize.h"

namespace pf {

namespace {

// Holds one process-wide table of behaviour types, searchable by name or by C++ type. byName owns
// the entries and byType points into them, which works because std::map never moves its elements.
// RegisterBehaviourType fills both maps together, and the lookups return null for an unknown type.
struct TypeTable {
    std::map<std::string, BehaviourType, std::less<>> byName;
    std::unordered_map<std::type_index, const BehaviourType*> byType;
};

// Made on first use, so a registration made during static initialisation (tests do) finds it ready.
TypeTable& Types() {
    static TypeTable registry;
    return registry;
}

}  // namespace

// For "a::b::Fish" the last "::" is at 4, so the result starts at 6: "Fish". The result is a view
// into the argument and must not outlive it.
std::string_view UnqualifiedName(std::string_view name) {
    const size_t colons = name.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

bool RegisterBehaviourType(BehaviourType type) {
    TypeTable& r = Types();
    // A clash in either map refuses the type before anything is inserted, so the two maps always
    // describe the same set.
    if (r.byName.count(type.name) || r.byType.count(type.type)) {
        std::fprintf(stderr, "deepline: behaviour type \"%s\" is registered twice (is it in two type lists, or a "
                     "type list called twice without its once-only guard?); the first one is kept\n",
                     type.name.c_str());
        return false;
    }
    // Copied first because the entry itself is moved from in the next statement.
    const std::string name = type.name;
    const BehaviourType& stored = r.byName.emplace(name, std::move(type)).first->second;
    r.byType.emplace(stored.type, &stored);
    return true;
}

const BehaviourType* FindBehaviourType(std::string_view name) {
    const TypeTable& r = Types();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

// Matches the exact type only: a class derived from a registered one is not found.
const BehaviourType* FindBehaviourType(std::type_index type) {
    const TypeTable& r = Types();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// The names come out sorted, since they follow the map's order.
std::vector<std::string> RegisteredBehaviourNames() {
    std::vector<std::string> names;
    for (const auto& [name, type] : Types().byName) names.push_back(name);
    return names;
}

}  // namespace pf
