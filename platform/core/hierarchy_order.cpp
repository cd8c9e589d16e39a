#include "platform/core/hierarchy_order.h"

#include <algorithm>
#include <iterator>

#include "platform/core/lifecycle.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace pf {

namespace {
// Keys of a fresh numbering stand this far apart; a move takes at most kMoveStep of a gap per
// object, so a gap holds many objects appended one after another before all are numbered again.
constexpr uint64_t kNumberSpacing = uint64_t{1} << 32;
constexpr uint64_t kMoveStep = uint64_t{1} << 16;

const Transform& LastInSubtree(const Transform& t) {
    const Transform* at = &t;
    while (!at->Children().empty()) at = at->Children().back();
    return *at;
}

const std::vector<Transform*>& SiblingsOf(const Transform& t) {
    return t.Parent() ? t.Parent()->Children() : t.Owner().GetScene()->roots;
}

// Where `t` stands among its siblings; looked for from the end, where a move puts it.
size_t PlaceAmong(const std::vector<Transform*>& siblings, const Transform& t) {
    for (size_t i = siblings.size(); i-- > 0;)
        if (siblings[i] == &t) return i;
    return siblings.size();
}

uint64_t KeyOf(const Transform& t) { return t.Owner().HierarchyKey(); }
}  // namespace

void HierarchyOrder::NumberAll(const std::vector<Scene*>& loaded) {
    uint64_t key = 0;
    auto number = [&key](auto& self, Transform& t) -> void {
        key += kNumberSpacing;
        t.Owner().SetHierarchyKey(KeyPass{}, key);
        for (Transform* child : t.Children()) self(self, *child);
    };
    for (Scene* scene : loaded)
        for (Transform* root : scene->roots) number(number, *root);
    ++renumberings_;
}

// The key of the object just before `t` in the order, 0 when none is.
uint64_t HierarchyOrder::KeyBefore(const Transform& t, const std::vector<Scene*>& loaded) {
    const std::vector<Transform*>& siblings = SiblingsOf(t);
    const size_t place = PlaceAmong(siblings, t);
    if (place > 0 && place < siblings.size()) return KeyOf(LastInSubtree(*siblings[place - 1]));
    if (t.Parent()) return KeyOf(*t.Parent());
    const auto scene = std::find(loaded.begin(), loaded.end(), t.Owner().GetScene());
    for (auto s = std::make_reverse_iterator(scene); s != loaded.rend(); ++s)
        if (!(*s)->roots.empty()) return KeyOf(LastInSubtree(*(*s)->roots.back()));
    return 0;
}

// The key of the object just after `t`'s subtree in the order, the largest key when none is.
uint64_t HierarchyOrder::KeyAfter(const Transform& t, const std::vector<Scene*>& loaded) {
    const Transform* at = &t;
    for (;;) {
        const std::vector<Transform*>& siblings = SiblingsOf(*at);
        const size_t place = PlaceAmong(siblings, *at);
        if (place + 1 < siblings.size()) return KeyOf(*siblings[place + 1]);
        if (!at->Parent()) break;
        at = at->Parent();
    }
    auto scene = std::find(loaded.begin(), loaded.end(), at->Owner().GetScene());
    if (scene != loaded.end())
        for (++scene; scene != loaded.end(); ++scene)
            if (!(*scene)->roots.empty()) return KeyOf(*(*scene)->roots.front());
    return UINT64_MAX;
}

const std::vector<SceneObject*>& HierarchyOrder::Place(Transform& moved, const std::vector<Scene*>& loaded) {
    moved_.clear();
    Lifecycle::CollectSubtree(moved.Owner(), moved_);
    const uint64_t before = KeyBefore(moved, loaded);
    const uint64_t after = KeyAfter(moved, loaded);
    const uint64_t count = moved_.size();
    if (after > before && after - before > count) {
        const uint64_t step = std::min((after - before) / (count + 1), kMoveStep);
        uint64_t key = before;
        for (SceneObject* o : moved_) o->SetHierarchyKey(KeyPass{}, key += step);
    } else {
        NumberAll(loaded);  // the gap is used up
    }
    return moved_;
}

}  // namespace pf
