#pragma once
// The run's sound output and sound bank. A headless run plays through the silent output and says
// nothing of it, so its log is the same with or without sound. A window or page plays through the
// audio device; when there is none (a machine without sound), the run goes on in silence after one
// warning. Made current for the game while it lives.
#include <filesystem>
#include <memory>

#include "platform/audio/sound_output.h"
#include "platform/audio/sounds.h"

namespace app {

class RunSounds {
public:
    RunSounds(bool headless, const std::filesystem::path& soundsFolder);
    ~RunSounds();
    RunSounds(const RunSounds&) = delete;
    RunSounds& operator=(const RunSounds&) = delete;

    bool Audible() const { return output_->Audible(); }

private:
    std::unique_ptr<pf::SoundOutput> output_;
    std::unique_ptr<pf::Sounds> sounds_;
};

}  // namespace app
