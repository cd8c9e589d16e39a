#pragma once
// A sound output for tests: it accepts every buffer and voice and keeps what it was asked to do.
#include <cstddef>
#include <vector>

#include "platform/audio/sound_output.h"

namespace pf::testing_support {

// Keeps what it is asked to do; every buffer and voice is accepted.
class RecordingOutput final : public SoundOutput {
public:
    struct Played {
        SoundBufferId buffer;
        float gain, pitch;
        bool loop;
    };
    bool Audible() const override { return true; }
    SoundBufferId MakeBuffer(const int16_t* samples, size_t frames, int channels, int rate) override {
        madeFrames.push_back(frames);
        lastChannels = channels;
        lastRate = rate;
        (void)samples;
        return static_cast<SoundBufferId>(madeFrames.size());
    }
    VoiceId Play(SoundBufferId buffer, float gain, float pitch, bool loop) override {
        played.push_back({buffer, gain, pitch, loop});
        return static_cast<VoiceId>(played.size());
    }
    void Adjust(VoiceId voice, float gain, float pitch) override { adjusted.push_back({voice, gain, pitch, true}); }
    void Stop(VoiceId voice) override { stopped.push_back(voice); }
    void SetMasterGain(float gain) override { masterGain = gain; }

    std::vector<size_t> madeFrames;
    int lastChannels = 0, lastRate = 0;
    std::vector<Played> played;
    std::vector<Played> adjusted;
    std::vector<VoiceId> stopped;
    float masterGain = 1.0f;
};

}  // namespace pf::testing_support
