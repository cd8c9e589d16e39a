#include "platform/core/enabled_list.h"

#include <algorithm>
#include <iterator>

namespace pf {

EnabledList::EnabledList(Classify classify) : engine_(&Engine::Current()), classify_(classify) {
    seenMoves_ = engine_->HierarchyMoves();
    seenRenumberings_ = engine_->HierarchyRenumberings();
    engine_->AddWatch(this);
}

EnabledList::~EnabledList() {
    if (Engine::HasCurrent() && &Engine::Current() == engine_) engine_->RemoveWatch(this);
}

const std::vector<EnabledList::Entry>& EnabledList::InHierarchyOrder() {
    Engine& engine = *engine_;
    const bool moved = seenMoves_ != engine.HierarchyMoves();
    const bool renumbered = seenRenumberings_ != engine.HierarchyRenumberings();
    if (!moved && !renumbered && placing_.empty()) return entries_;
    if (moved || renumbered) {
        size_t kept = 0;
        for (const Entry& entry : entries_) {
            if (engine.LastMoveOf(entry.behaviour->Owner()) > seenMoves_) {
                placing_.push_back(entry);
                continue;
            }
            entries_[kept] = entry;
            entries_[kept++].SetRank(engine.HierarchyRank(*entry.behaviour));
        }
        entries_.resize(kept);
    }
    for (Entry& entry : placing_) entry.SetRank(engine.HierarchyRank(*entry.behaviour));
    const auto byRank = [](const Entry& a, const Entry& b) { return a.Rank() < b.Rank(); };
    std::sort(placing_.begin(), placing_.end(), byRank);
    merged_.clear();
    std::merge(entries_.begin(), entries_.end(), placing_.begin(), placing_.end(), std::back_inserter(merged_), byRank);
    entries_.swap(merged_);
    placing_.clear();
    seenMoves_ = engine.HierarchyMoves();
    seenRenumberings_ = engine.HierarchyRenumberings();
    return entries_;
}

void EnabledList::OnBehaviourEnabled(Behaviour& behaviour) {
    const int kind = classify_(behaviour);
    if (kind < 0) return;
    placing_.push_back({&behaviour, &behaviour.GetTransform(), kind});
}

void EnabledList::OnBehaviourDisabled(Behaviour& behaviour) {
    // Erasing keeps the order of the rest.
    const auto same = [&](const Entry& e) { return e.behaviour == &behaviour; };
    if (auto it = std::find_if(placing_.begin(), placing_.end(), same); it != placing_.end()) placing_.erase(it);
    else if (auto at = std::find_if(entries_.begin(), entries_.end(), same); at != entries_.end()) entries_.erase(at);
}

}  // namespace pf
