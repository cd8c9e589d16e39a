/*
 * Keeps the systems sorted by order number, so a pass is a plain walk over them.
 */
#include "platform/core/engine_systems.h"

#include <algorithm>

namespace pf {

size_t SystemList::NewSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void SystemList::Insert(int order, std::unique_ptr<EngineSystem> system) {
    // Equal orders keep their order of insertion: 400 put into 300, 400, 410 lands at index 2.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const Entry& entry) { return o < entry.first; });
    systems_.insert(at, {order, std::move(system)});
}

void SystemList::InsertPending() {
    std::vector<Entry> pending;
    pending.swap(pending_);
    for (auto& [order, system] : pending) Insert(order, std::move(system));
}

void SystemList::Clear() {
    systems_.clear();
    pending_.clear();
}

}  // namespace pf
