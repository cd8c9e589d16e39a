#pragma once
// A small hook scene built in code: a game manager, a main camera at z = -10 looking at the
// 720x1280 screen (5 world units of half height, 2.8125 of half width), a rod tip at the origin
// and a hook with its data and controller. The pointer is scripted per frame.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Script/GamePlay/GameManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "game_test_support.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "owner_stand_in.h"

namespace deepline::testing_support {

inline constexpr float kHalfWidth = 2.8125f;

// Screen pixel x of a world x at the hook's distance from the camera.
inline float ScreenX(float worldX) { return (worldX / kHalfWidth + 1.0f) * 0.5f * 720.0f; }
inline pf::Vec2 ScreenAt(float worldX) { return pf::Vec2(ScreenX(worldX), 640.0f); }

class HookScene : public ::testing::Test {
protected:
    // One physics step per frame unless a test says otherwise.
    static constexpr float kFrame = 0.02f;

    HookScene() {
        gm = engine.CreateObject("GameManager")->AddBehaviour<GameManager>();
        // Only the hub of events here: disabled, its first frame does not go on to the main menu.
        gm->SetEnabled(false);
        pf::SceneObject* cam = engine.CreateObject("Camera");
        cam->GetTransform().SetPosition(pf::Vec3(0.0f, 0.0f, -10.0f));
        cam->AddBehaviour<pf::Camera>()->isMain = true;
        rod = engine.CreateObject("Rod");
        hookObject = engine.CreateObject("Hook");
        hookObject->SetActive(false);
        data = hookObject->AddBehaviour<HookData>();
        hook = hookObject->AddBehaviour<HookController>();
        hook->hookData = data;
        hook->rodPoint = rod;
        hookObject->SetActive(true);
        WatchRound();
    }

    void AllowThrow() { pf::OwnerStandIn<GameManager>::Raise(gm->CanThrowHook); }

    // Feeds this frame's pointer, then runs the frame.
    void Frame(std::optional<pf::Vec2> mouse, float dt = kFrame) {
        pf::PointerInput& input = pf::Input();
        input.BeginFrame();
        if (mouse) input.SetMousePosition(*mouse);
        input.SetMouseButton(0, mouse.has_value());
        engine.Frame(dt);
    }
    void Held(int frames = 1, float worldX = 0.0f) {
        for (int i = 0; i < frames; ++i) Frame(ScreenAt(worldX));
    }
    void Released(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame(std::nullopt);
    }
    // Runs frames with the pointer given by `pointer` until `done`; the number of frames, or -1.
    int FramesUntil(const std::function<bool()>& done, std::optional<pf::Vec2> pointer, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            Frame(pointer);
            if (done()) return i;
        }
        return -1;
    }
    int FramesUntilState(HookController::HookState state, std::optional<pf::Vec2> pointer, int limit = 2000) {
        return FramesUntil([&] { return hook->CurrentState() == state; }, pointer, limit);
    }

    pf::Vec3 HookPosition() const { return hookObject->GetTransform().Position(); }
    int LogCount(const std::string& line) const { return log.Count(line); }

    EventJournal journal;
    pf::LogCapture log;
    pf::Engine engine;
    GameManager* gm = nullptr;
    pf::SceneObject* rod = nullptr;
    pf::SceneObject* hookObject = nullptr;
    HookData* data = nullptr;
    HookController* hook = nullptr;

private:
    void WatchRound() {
        journal.Watch(gm->HookStartDive, "HookStartDive");
        journal.Watch(gm->HookStartReturn, "HookStartReturn");
        journal.Watch(gm->HookReachedBottom, "HookReachedBottom");
        journal.Watch(gm->HookReachSurface, "HookReachSurface");
        journal.Watch(gm->HookReachedTop, "HookReachedTop");
    }
};

}  // namespace deepline::testing_support
