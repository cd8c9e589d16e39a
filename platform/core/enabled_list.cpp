#include "platform/core/enabled_list.h"

#include <algorithm>

namespace pf {

EnabledList::EnabledList(Classify classify) : engine_(&Engine::Current()), classify_(classify) {
    engine_->AddWatch(this);
}

EnabledList::~EnabledList() {
    if (Engine::HasCurrent() && &Engine::Current() == engine_) engine_->RemoveWatch(this);
}

const std::vector<EnabledList::Entry>& EnabledList::InHierarchyOrder() {
    if (unsorted_ || sortedVersion_ != engine_->HierarchyVersion()) {
        Engine& engine = *engine_;
        std::sort(entries_.begin(), entries_.end(), [&engine](const Entry& a, const Entry& b) {
            return engine.HierarchyRank(*a.behaviour) < engine.HierarchyRank(*b.behaviour);
        });
        unsorted_ = false;
        sortedVersion_ = engine.HierarchyVersion();
    }
    return entries_;
}

void EnabledList::OnBehaviourEnabled(Behaviour& behaviour) {
    const int kind = classify_(behaviour);
    if (kind < 0) return;
    entries_.push_back({&behaviour, kind});
    unsorted_ = true;
}

void EnabledList::OnBehaviourDisabled(Behaviour& behaviour) {
    // Erasing keeps the order of the rest.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.behaviour == &behaviour; });
    if (it != entries_.end()) entries_.erase(it);
}

}  // namespace pf
