#pragma once
// Hierarchy order as keys. The order runs over the loaded scenes in load order, the persistent
// scene last; in each, roots in order, every object before its children, depth first. Every
// object carries a key that grows along it. An object made or a subtree moved gets keys in the
// gap between its new neighbours, so no other key changes; only when a gap is used up (or the
// loaded scenes change) is every object numbered again, widely spaced, which keeps their order.
// Lists sorted by these keys therefore only have to place again the objects moved since they
// looked.
#include <cstdint>
#include <vector>

namespace pf {

class SceneObject;
class Transform;
struct Scene;

class HierarchyOrder {
public:
    // What lets the order write an object's key (see SceneObject::SetHierarchyKey): only it makes one.
    class KeyPass {
        friend class HierarchyOrder;
        KeyPass() = default;
    };

    // Numbers every object of `loaded` (in load order) again, widely spaced.
    void NumberAll(const std::vector<Scene*>& loaded);
    // `moved` and its subtree now stand at their new place: they get keys there. Returns the
    // subtree, in hierarchy order, until the next call.
    const std::vector<SceneObject*>& Place(Transform& moved, const std::vector<Scene*>& loaded);
    // Counts the times every object was numbered again (the order stays, every key changes).
    uint64_t Renumberings() const { return renumberings_; }

private:
    static uint64_t KeyBefore(const Transform& t, const std::vector<Scene*>& loaded);
    static uint64_t KeyAfter(const Transform& t, const std::vector<Scene*>& loaded);

    uint64_t renumberings_ = 0;
    std::vector<SceneObject*> moved_;
};

}  // namespace pf
