#pragma once
// Finding a registered behaviour type, for code that asks what a recipe builds without reading
// files itself: the registry and its codecs stay in serialize.h, away from the JSON library.
#include <string_view>
#include <typeindex>

namespace pf {

struct BehaviourType;

// The type registered under a name, or for a C++ type; null when none is.
const BehaviourType* FindBehaviourType(std::string_view name);
const BehaviourType* FindBehaviourType(std::type_index type);

}  // namespace pf
