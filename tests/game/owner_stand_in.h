#pragma once
// Lets a test raise or clear an owner-only event in its owner's place, as the game's flow would,
// without driving the whole flow up to that point.
#include <utility>

#include "platform/core/event.h"

namespace pf {

template <class Owner>
struct OwnerStandIn {
    template <class... Args, class... Values>
    static void Raise(OwnedEvent<Owner, Args...>& event, Values&&... values) {
        event.Raise(std::forward<Values>(values)...);
    }
    template <class... Args>
    static void Clear(OwnedEvent<Owner, Args...>& event) {
        event.Clear();
    }
};

}  // namespace pf
