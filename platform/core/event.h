#pragma once
// Event<Args...>: a list of handlers called synchronously in subscription order.
// Handlers are identified by (object, member function) or by a token. Raising delivers to every
// handler present when raising began: a handler added during raising waits for the next raise,
// and one removed during raising (by itself or by another handler) is still called by the raise
// under way, but by no later one. Entries live in their own allocations, so a handler may
// subscribe or unsubscribe (itself included) while it runs; removal during raising only stamps
// the entry with the raise count at that moment, so each raise, nested ones included, can tell
// whether the entry was still there when it began. Stamped entries are swept after the outermost
// raise. Steady-state raising never allocates, and neither does subscribing again once warm: a
// member handler is called through a plain function pointer (no callable to store), and entries
// removed are kept for the next subscriptions. A handler whose owner (a registered object) has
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
        std::unique_ptr<Entry> e = NewEntry();
        SetTarget(*e, obj, fn);
        e->invoke = [](const Entry& entry, Args... args) {
            Fn<T> method;
            std::memcpy(&method, entry.method, sizeof method);
            (static_cast<T*>(const_cast<void*>(entry.target))->*method)(args...);
        };
        entries_.push_back(std::move(e));
    }
    // Removes the last subscription of obj->fn; nothing when it is not subscribed.
    template <class T>
    void Unsubscribe(T* obj, void (T::*fn)(Args...)) {
        Entry key;
        SetTarget(key, obj, fn);
        for (size_t i = entries_.size(); i-- > 0;) {
            const Entry& e = *entries_[i];
            if (!e.removed && e.invoke && e.target == key.target &&
                std::memcmp(e.method, key.method, sizeof e.method) == 0) {
                Drop(i);
                return;
            }
        }
    }
    // Subscribes a callable; `owner`, when given, is held weakly and the handler dies with it.
    EventToken Subscribe(Callback callback, const Object* owner = nullptr) {
        std::unique_ptr<Entry> e = NewEntry();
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
            if (e.invoke) e.invoke(e, args...);
            else e.call(args...);
        }
        if (--raising_ == 0 && holes_ > 0) Sweep();
    }

    // Makes `handlers` entries ahead of time, so that the first subscriptions and their removal do
    // not allocate either: for an event made with its object, whose handlers come and go in
    // frames that should not allocate (a pooled fish's, each time it leaves the pool).
    void Reserve(size_t handlers) {
        entries_.reserve(handlers);
        spare_.reserve(handlers);
        while (spare_.size() < handlers) spare_.push_back(std::make_unique<Entry>());
    }

    bool HasHandlers() const { return entries_.size() > static_cast<size_t>(holes_); }
    size_t HandlerCount() const { return entries_.size() - static_cast<size_t>(holes_); }
    void Clear() {
        if (raising_ > 0) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (!entries_[i]->removed) Drop(i);
        } else {
            for (auto& e : entries_) Keep(std::move(e));
            entries_.clear();
            holes_ = 0;
        }
    }

private:
    struct Entry {
        Callback call;                                      // a callable handler
        void (*invoke)(const Entry&, Args...) = nullptr;  // or a member handler
        const void* target = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        EventToken token = 0;
        ObjectId owner;
        bool removed = false;
        uint64_t removedAt = 0;  // the raise count when it was removed during raising
    };

    template <class T>
    using Fn = void (T::*)(Args...);

    template <class T>
    static void SetTarget(Entry& e, T* obj, Fn<T> fn) {
        static_assert(sizeof(Fn<T>) <= 2 * sizeof(void*), "member function pointer too large");
        e.target = obj;
        std::memcpy(e.method, &fn, sizeof(Fn<T>));
        if constexpr (std::is_base_of_v<Object, T>) e.owner = static_cast<const Object*>(obj)->Id();
    }

    // A blank entry, one kept from an earlier removal when there is one.
    std::unique_ptr<Entry> NewEntry() {
        if (spare_.empty()) return std::make_unique<Entry>();
        std::unique_ptr<Entry> e = std::move(spare_.back());
        spare_.pop_back();
        *e = Entry{};
        return e;
    }
    void Keep(std::unique_ptr<Entry> e) {
        e->call = nullptr;  // let go of what the callable holds now
        spare_.push_back(std::move(e));
    }

    void Drop(size_t i) {
        if (raising_ > 0) {
            entries_[i]->removed = true;
            entries_[i]->removedAt = raises_;
            ++holes_;
        } else {
            Keep(std::move(entries_[i]));
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Sweep() {
        for (auto& e : entries_)
            if (e->removed) Keep(std::move(e));
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
        holes_ = 0;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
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
    using Event<Args...>::Reserve;
};

}  // namespace pf
