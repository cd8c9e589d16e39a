#pragma once
// The base of every fish module, and the extra pool hooks a module may implement.
// The fish is a module's only caller (see Fish.h); each operation has an empty default, so a module
// overrides only what it needs, and a module needs no lifecycle phases of its own. Rules a module
// may rely on: its owner is set before OnInit and never cleared; OnInit runs once, before anything
// else; OnPoolGet and OnPoolReturn do not strictly alternate (a fish made during a spawn gets
// OnPoolGet with no OnPoolReturn before it), so each must be harmless without the other.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace deepline {

class Fish;
class HookFish;

class FishModule : public pf::Behaviour {
public:
    // The fish this module belongs to (none until bound). It hides the behaviour's Owner(): inside a
    // module, the scene object the module sits on is OwnObject().
    Fish* Owner() const { return owner.Get(); }
    pf::SceneObject& OwnObject() const { return pf::Behaviour::Owner(); }
    void Bind(Fish* fish) { owner = fish; }
    bool TickUnused() const { return tickUnused; }

    // In the order the fish documents them.
    virtual void OnHooked(HookFish* /*hookFish*/) {}
    virtual void OnReleased(HookFish* /*hookFish*/) {}
    virtual void OnRoundEnd() {}
    virtual void OnInit() {}
    virtual void OnPoolGet() {}
    // The default notes that the module has no per-frame work, so its fish stops calling it.
    virtual void Tick(float /*deltaTime*/) { tickUnused = true; }
    virtual void OnPoolReturn() {}
    virtual void OnFinalize() {}

protected:
    pf::Handle<Fish> owner;

private:
    bool tickUnused = false;
};

// Two more pool hooks: OnPoolExit right after the module's OnPoolGet, OnPoolEnter right before its
// OnPoolReturn.
class IFishPoolResetable {
public:
    virtual ~IFishPoolResetable() = default;
    virtual void OnPoolExit() = 0;
    virtual void OnPoolEnter() = 0;
};

}  // namespace deepline
