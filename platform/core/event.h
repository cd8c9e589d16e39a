#pragma once
// Event<Args...>: a list of handlers called synchronously in subscription order.
// Handlers are identified by (object, member function) or by a token. Raising delivers to every
// handler present when raising began: a handler added during raising waits for the next raise,
// and one removed during raising (by itself or by another handler) is still called by the raise
// under way, but by no later one. Entries live in their own allocations, so a handler may
// subscribe or unsubscribe (itself included) while it runs; removal during raising only stamps
// the entry with the raise count at that moment, so each raise, nested ones included, can tell
// whether the entry was still there when it began. Stamped entries are swept after the outermost
// raise. Steady-state raising never allocates. A handler whose owner (a registered object) has
// been destroyed is dropped, never called.
//
// OwnedEvent<Owner, Args...>: the same, for an event that only its owner class may raise or clear.
// Everyone else may subscribe and unsubscribe; `gm->HookStartDive.Raise()` outside GameManager
// does not compile. Tests stand in for an owner through OwnerStandIn, which only tests define.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"

namespace pf {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // Subscribes obj->fn. Subscribing the same pair twice calls it twice, as a list of handlers does.
    template <class T>
    void Subscribe(T* obj, void (T::*fn)(Args...)) {
        auto e = std::make_unique<Entry>(MakeEntry(obj, fn));
        e->call = [obj, fn](Args... args) { (obj->*fn)(args...); };
        entries_.push_back(std::move(e));
    }
    // Removes the last subscription of obj->fn; nothing when it is not subscribed.
    template <class T>
    void Unsubscribe(T* obj, void (T::*fn)(Args...)) {
        Entry key = MakeEntry(obj, fn);
        for (size_t i = entries_.size(); i-- > 0;) {
            const Entry& e = *entries_[i];
            if (!e.removed && e.target == key.target && std::memcmp(e.method, key.method, sizeof e.method) == 0) {
                Drop(i);
                return;
            }
        }
    }
    // Subscribes a callable; `owner`, when given, is held weakly and the handler dies with it.
    EventToken Subscribe(Callback callback, const Object* owner = nullptr) {
        auto e = std::make_unique<Entry>();
        e->token = ++lastToken_;
        e->owner = owner ? owner->Id() : ObjectId{};
        e->call = std::move(callback);
        entries_.push_back(std::move(e));
        return lastToken_;
    }
    void Unsubscribe(EventToken token) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i]->removed && entries_[i]->token == token) return Drop(i);
    }

    void Raise(Args... args) {
        const size_t count = entries_.size();
        if (count == 0) return;
        ++raising_;
        const uint64_t began = ++raises_;
        for (size_t i = 0; i < count; ++i) {
            Entry& e = *entries_[i];
            if (e.removed && e.removedAt < began) continue;
            if (!e.owner.IsNone() && Registry().Get(e.owner) == nullptr) {
                if (!e.removed) Drop(i);
                continue;
            }
            e.call(args...);
        }
        if (--raising_ == 0 && holes_ > 0) Sweep();
    }

    bool HasHandlers() const { return entries_.size() > static_cast<size_t>(holes_); }
    size_t HandlerCount() const { return entries_.size() - holes_; }
    void Clear() {
        if (raising_ > 0) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (!entries_[i]->removed) Drop(i);
        } else {
            entries_.clear();
            holes_ = 0;
        }
    }

private:
    struct Entry {
        Callback call;
        const void* target = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        EventToken token = 0;
        ObjectId owner;
        bool removed = false;
        uint64_t removedAt = 0;  // the raise count when it was removed during raising
    };

    template <class T, class Fn>
    static Entry MakeEntry(T* obj, Fn fn) {
        static_assert(sizeof(Fn) <= 2 * sizeof(void*), "member function pointer too large");
        Entry e;
        e.target = obj;
        std::memcpy(e.method, &fn, sizeof(Fn));
        if constexpr (std::is_base_of_v<Object, T>) e.owner = static_cast<const Object*>(obj)->Id();
        return e;
    }

    void Drop(size_t i) {
        if (raising_ > 0) {
            entries_[i]->removed = true;
            entries_[i]->removedAt = raises_;
            ++holes_;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Sweep() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        holes_ = 0;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
    int holes_ = 0;
    uint64_t raises_ = 0;  // raises begun so far
};

// Declared only: a test defines it to raise or clear an owner's events in the owner's place.
template <class Owner>
struct OwnerStandIn;

template <class Owner, class... Args>
class OwnedEvent : private Event<Args...> {
public:
    using typename Event<Args...>::Callback;
    using Event<Args...>::Subscribe;
    using Event<Args...>::Unsubscribe;
    using Event<Args...>::HasHandlers;
    using Event<Args...>::HandlerCount;

private:
    friend Owner;
    friend struct OwnerStandIn<Owner>;
    using Event<Args...>::Raise;
    using Event<Args...>::Clear;
};

}  // namespace pf
