/*
 * Keeps a list of enabled behaviours sorted by hierarchy rank, doing the sorting only when it is
 * read. The watch callbacks just record changes: a newly enabled behaviour waits in placing_, a
 * moved object sets its bit in moved_, a disabled one is erased at once. InHierarchyOrder then
 * settles what was recorded and resets it for the next round.
 */
#include "platform/core/enabled_list.h"

#include <algorithm>
#include <iterator>

namespace pf {

unsigned EnabledList::MovedSet::BitOf(const Transform* t) {
    // Fibonacci hashing: neighbouring objects, a fixed size apart, spread over the whole set.
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
    // Leaves the top 12 bits of the product, 0 to 4095: one value for each bit of the 64 words.
    return static_cast<unsigned>((address * 0x9E3779B97F4A7C15ull) >> 52);
}

void EnabledList::MovedSet::Add(const Transform* t) {
    const unsigned bit = BitOf(t);
    // Bit 200, for example, is bit 8 of word 3.
    words[bit / 64] |= uint64_t{1} << (bit % 64);
    any = true;
}

bool EnabledList::MovedSet::MayHold(const Transform* t) const {
    const unsigned bit = BitOf(t);
    return (words[bit / 64] >> (bit % 64)) & 1u;
}

void EnabledList::MovedSet::Clear() {
    if (!any) return;
    words.fill(0);
    any = false;
}

EnabledList::EnabledList(Classify classify) : engine_(&Engine::Current()), classify_(classify) {
    seenRenumberings_ = engine_->HierarchyRenumberings();
    // Calls OnBehaviourEnabled back at once for behaviours already enabled, so classify_ has to be
    // set by now.
    engine_->AddWatch(this);
}

EnabledList::~EnabledList() {
    // Compares the pointers before following engine_.
    if (Engine::HasCurrent() && &Engine::Current() == engine_) engine_->RemoveWatch(this);
}

const std::vector<EnabledList::Entry>& EnabledList::InHierarchyOrder() {
    Engine& engine = *engine_;
    const bool renumbered = seenRenumberings_ != engine.HierarchyRenumberings();
    if (!moved_.any && !renumbered && placing_.empty()) return entries_;
    if (moved_.any || renumbered) {
        size_t kept = 0;
        for (const Entry& entry : entries_) {
            if (moved_.MayHold(entry.transform)) {
                placing_.push_back(entry);
                continue;
            }
            // Compacts in place: kept never runs ahead of the entry being read, so no unread entry
            // is overwritten.
            entries_[kept] = entry;
            // Only a renumbering changes the keys of objects that did not move.
            if (renumbered) entries_[kept].SetRank(engine.HierarchyRank(*entry.behaviour));
            ++kept;
        }
        entries_.resize(kept);
    }
    // Ranks are read here rather than on enabling, since an object may move in between.
    for (Entry& entry : placing_) entry.SetRank(engine.HierarchyRank(*entry.behaviour));
    const auto byRank = [](const Entry& a, const Entry& b) { return a.Rank() < b.Rank(); };
    std::sort(placing_.begin(), placing_.end(), byRank);
    merged_.clear();
    std::merge(entries_.begin(), entries_.end(), placing_.begin(), placing_.end(), std::back_inserter(merged_), byRank);
    // The old list becomes the scratch for the next merge. Callers get a reference to the live
    // list, so disabling a listed behaviour while walking it shifts the entries.
    entries_.swap(merged_);
    placing_.clear();
    moved_.Clear();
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

void EnabledList::OnObjectMoved(const SceneObject& object) { moved_.Add(&object.GetTransform()); }

}  // namespace pf
