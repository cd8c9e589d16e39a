/*
 * Recorder appends a line such as "r:tick" for each lifecycle call to one shared journal, which
 * tests clear and compare.
 */
#pragma once
// A behaviour that records its lifecycle calls, for core tests.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pf::testing {

// A static inside an inline function is one object for the whole program, so all test files share
// this list.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Behaviour {
public:
    std::string tag = "r";

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnTick() override { Note("tick"); }
    void OnLateTick() override { Note("late"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { Journal().push_back(tag + ":" + what); }
};

}  // namespace pf::testing
