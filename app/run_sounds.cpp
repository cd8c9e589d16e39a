/*
 * Picks a run's sound output, builds the sound bank on it and makes that bank the current one
 * until destruction.
 */
#include "app/run_sounds.h"

#include <string>

#include "platform/base/log.h"
#ifdef DEEPLINE_HAS_OPENAL
#include "platform/audio/openal/openal_output.h"
#endif

namespace app {

namespace {

std::unique_ptr<pf::SoundOutput> OpenOutput(bool headless) {
    if (headless) return std::make_unique<pf::SilentOutput>();
#ifdef DEEPLINE_HAS_OPENAL
    std::string error;
    if (std::unique_ptr<pf::OpenAlOutput> device = pf::OpenAlOutput::Open(error)) return device;
    pf::LogWarning("no sound: " + error + "; the game plays on in silence");
#endif
    return std::make_unique<pf::SilentOutput>();
}

}  // namespace

// The bank refers to the output, so output_ must stay declared before sounds_: it is built first
// and destroyed last.
RunSounds::RunSounds(bool headless, const std::filesystem::path& soundsFolder)
    : output_(OpenOutput(headless)), sounds_(std::make_unique<pf::Sounds>(*output_, soundsFolder)) {
    pf::Sounds::SetCurrent(sounds_.get());
}

RunSounds::~RunSounds() {
    // A bank made current by someone else since then is left in place.
    if (pf::Sounds::Current() == sounds_.get()) pf::Sounds::SetCurrent(nullptr);
}

}  // namespace app
