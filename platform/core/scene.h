#pragma once
// Loaded scenes. Each keeps its root objects in order; persistent objects live in a scene of
// their own that no load replaces.
#include <string>
#include <vector>

namespace pf {

class Transform;

struct Scene {
    int id = 0;
    std::string name;
    bool persistent = false;
    std::vector<Transform*> roots;
};

}  // namespace pf
