#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace pf {

// A scratch list for a pass over objects, one per nesting level (an OnEnable may activate another
// tree, an OnDestroy destroy another object), kept so that a warm frame that pools objects in and
// out or destroys some does not allocate.
template <class T>
class Scratch {
public:
    Scratch() : list_(Take()) {}
    ~Scratch() { --depth_; }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

private:
    static std::vector<T>& Take() {
        static std::vector<std::unique_ptr<std::vector<T>>> levels;
        if (depth_ == levels.size()) {
            // Room for a pass over a small tree from the start, rather than growing a step at a time.
            levels.push_back(std::make_unique<std::vector<T>>());
            levels.back()->reserve(kFirstRoom);
        }
        std::vector<T>& list = *levels[depth_++];
        list.clear();
        return list;
    }
    static constexpr size_t kFirstRoom = 64;
    static inline size_t depth_ = 0;
    std::vector<T>& list_;
};

}  // namespace pf
