#pragma once
// Engine systems: the pieces of the platform that take part in the frame, and the engine's list
// of them, run in their stated order.
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace pf {

// Every engine system, in frame order, with the step above it works in. The engine runs a step's
// systems by these numbers, lowest first; a system states its place as
// `static constexpr SystemOrder kOrder = SystemOrder::...;`. Gaps leave room for a new one.
enum class SystemOrder : int {
    PointerInput = 100,  // input/    step 1: this frame's pointer state, polled by the backend
    Physics = 200,       // physics/  step 4: bodies move, then trigger entries are delivered
    Ui = 300,            // ui/       step 5: clicks, pointer down and up
    Tweens = 400,        // tween/    step 7: move / scale / fade tweens
    DelayedCalls = 410,  // time/     step 7: delayed calls, after the frame's tweens
    TimedTasks = 420,    // time/     step 7: timed tasks, last of the timers
    Cameras = 890,       // render/   step 9: the cameras the draw list reads
    DrawList = 900,      // render/   step 9: builds the draw list and hands it to the renderer
};

// A piece of the platform that takes part in the frame (physics, tweens, UI, drawing).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void PointerDispatch() {}
    virtual void AdvanceTime(float /*scaledDt*/, float /*realDt*/) {}
    virtual void Draw() {}
};

// The systems of one engine, one of each type, in SystemOrder order.
class SystemList {
public:
    template <class T>
    T* Find() const {
        const size_t slot = SlotOf<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }
    // A system added while the systems are being run waits until that pass is over, so the pass
    // neither skips nor repeats one.
    template <class T>
    T& Add(std::unique_ptr<T> system, int order) {
        T& ref = *system;
        const size_t slot = SlotOf<T>();
        if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
        slots_[slot] = &ref;
        if (passDepth_ > 0) pending_.push_back({order, std::move(system)});
        else Insert(order, std::move(system));
        return ref;
    }
    template <class Call>
    void ForEach(Call&& call) {
        ++passDepth_;
        for (auto& entry : systems_) call(*entry.second);
        if (--passDepth_ == 0 && !pending_.empty()) InsertPending();
    }
    void Clear();

private:
    // A small number per system type, given on its first lookup: systems are looked up many times
    // a frame, and indexing a vector costs less than hashing a type.
    static size_t NewSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NewSlot();
        return slot;
    }
    void Insert(int order, std::unique_ptr<EngineSystem> system);
    void InsertPending();

    using Entry = std::pair<int, std::unique_ptr<EngineSystem>>;
    std::vector<Entry> systems_;
    std::vector<Entry> pending_;
    int passDepth_ = 0;
    std::vector<EngineSystem*> slots_;  // by SlotOf<T>(); null where none was made
};

}  // namespace pf
