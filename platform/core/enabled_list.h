#pragma once
// The enabled behaviours of a few chosen kinds, for a system that visits them every frame
// (drawing) without searching the scene or checking types there. The list hears of every
// behaviour enabled and disabled (see BehaviourWatch); its owner's classifier tells once, when a
// behaviour is enabled, which kind it is or that it is not listed. Entries are read in hierarchy
// order (object by object, each object's behaviours in the order they were added), by the keys of
// the engine's hierarchy order, which a move changes only for the objects moved. So a read after
// additions or moves takes out the entries whose objects moved since the last read (the rest are
// still in order), sorts them with the added ones and merges the two runs: the cost grows with
// the list plus the few placed again, never a full sort. The moved objects are remembered in a
// small bit set by their transforms, so finding their entries reads only the list itself; an entry
// that merely shares a bit is placed again too, which changes nothing. A steady frame does nothing,
// and the scratch runs keep their capacity, so it does not allocate. The list belongs to the engine
// current when it is made and must not outlive it.
#include <array>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace pf {

class EnabledList : public BehaviourWatch {
public:
    // The kind of a behaviour, or -1 when it is not listed.
    using Classify = int (*)(const Behaviour& behaviour);

    struct Entry {
        Behaviour* behaviour;
        // Its object's transform: a pass over many reads it first, and finds it here without
        // waiting for the behaviour's memory.
        Transform* transform;
        int kind;
        // Its hierarchy rank when last read, in two fields to keep an entry to half a cache line.
        uint32_t rankOrder = 0;
        uint64_t rankPlace = 0;
        std::pair<uint64_t, uint32_t> Rank() const { return {rankPlace, rankOrder}; }
        void SetRank(std::pair<uint64_t, uint32_t> rank) { std::tie(rankPlace, rankOrder) = rank; }
        template <class T>
        T& As() const {
            return static_cast<T&>(*behaviour);
        }
    };

    explicit EnabledList(Classify classify);
    ~EnabledList() override;
    EnabledList(const EnabledList&) = delete;
    EnabledList& operator=(const EnabledList&) = delete;

    const std::vector<Entry>& InHierarchyOrder();
    // The entries enabled since the last read, in the order they were enabled.
    const std::vector<Entry>& EnabledSinceRead() const { return placing_; }

    void OnBehaviourEnabled(Behaviour& behaviour) override;
    void OnBehaviourDisabled(Behaviour& behaviour) override;
    void OnObjectMoved(const SceneObject& object) override;

private:
    // Objects moved since the last read, by their transforms: one bit each, shared by chance.
    struct MovedSet {
        std::array<uint64_t, 64> words{};
        bool any = false;
        static unsigned BitOf(const Transform* t);
        void Add(const Transform* t);
        bool MayHold(const Transform* t) const;
        void Clear();
    };

    Engine* engine_;
    Classify classify_;
    std::vector<Entry> entries_;  // in hierarchy order as of the last read
    std::vector<Entry> placing_;  // added since, or taken out because their objects moved
    std::vector<Entry> merged_;
    MovedSet moved_;
    uint64_t seenRenumberings_ = 0;
};

// A classifier over types: the index of the first of them the behaviour is, -1 for none. Name it
// where the types are complete: `EnabledList list{&KindIndex<A, B>};` in a source file.
template <class... Kinds>
int KindIndex(const Behaviour& behaviour) {
    int kind = 0;
    const bool listed = ((dynamic_cast<const Kinds*>(&behaviour) != nullptr || (++kind, false)) || ...);
    return listed ? kind : -1;
}

}  // namespace pf
