#pragma once
// The enabled behaviours of a few chosen kinds, for a system that visits them every frame
// (drawing) without searching the scene or checking types there. The list hears of every
// behaviour enabled and disabled (see BehaviourWatch); its owner's classifier tells once, when a
// behaviour is enabled, which kind it is or that it is not listed. Entries are read in hierarchy
// order (object by object, each object's behaviours in the order they were added): an addition
// or a change of the hierarchy leaves the list unsorted, and the next read sorts it in place, so
// a steady frame neither sorts nor allocates. The list belongs to the engine current when it is
// made and must not outlive it.
#include <cstdint>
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
        int kind;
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

    void OnBehaviourEnabled(Behaviour& behaviour) override;
    void OnBehaviourDisabled(Behaviour& behaviour) override;

private:
    Engine* engine_;
    Classify classify_;
    std::vector<Entry> entries_;
    bool unsorted_ = false;
    uint64_t sortedVersion_ = 0;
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
