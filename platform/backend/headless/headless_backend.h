#pragma once
// The headless backend: no window, no GL, a simulated clock of fixed frame length, so runs are
// fast and repeat exactly. Input comes only from scripts.
#include "platform/backend/backend.h"

namespace pf {

class HeadlessBackend : public Backend {
public:
    static constexpr int kScreenWidth = 720;
    static constexpr int kScreenHeight = 1280;

    explicit HeadlessBackend(float frameSeconds = 1.0f / 60.0f) : frameSeconds_(frameSeconds) {}
    // Sets the screen size and records the display settings as a device of 60 Hz would report them.
    void Attach(Engine& engine);
    float BeginFrame(Engine& engine) override;

private:
    float frameSeconds_;
};

}  // namespace pf
