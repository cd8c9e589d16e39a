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
    using Levels = std::vector<std::unique_ptr<std::vector<T>>>;
    static constexpr size_t kFirstRoom = 64;
    static constexpr size_t kFirstLevels = 4;

    // Room for a pass over a small tree from the start, rather than growing a step at a time.
    static void AddLevel(Levels& levels) {
        levels.push_back(std::make_unique<std::vector<T>>());
        levels.back()->reserve(kFirstRoom);
    }
    // The first few levels are made when the program starts, not at their first use: that may
    // come in any frame (the first object a dive destroys).
    static Levels FirstLevels() {
        Levels levels;
        levels.reserve(kFirstLevels);
        while (levels.size() < kFirstLevels) AddLevel(levels);
        return levels;
    }
    static std::vector<T>& Take() {
        if (depth_ == levels_.size()) AddLevel(levels_);
        std::vector<T>& list = *levels_[depth_++];
        list.clear();
        return list;
    }

    static inline Levels levels_ = FirstLevels();
    static inline size_t depth_ = 0;
    std::vector<T>& list_;
};

}  // namespace pf
