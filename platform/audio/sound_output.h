#pragma once
// Where sounds go: an audio device, or nowhere. The sound bank (sounds.h) speaks only to this, so
// the game never knows whether it is heard. Voices are small ids that stay safe to use after the
// voice has ended or been reused: a stale id does nothing.
#include <cstddef>
#include <cstdint>

namespace pf {

using SoundBufferId = uint32_t;  // 0: none
using VoiceId = uint32_t;        // 0: none

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // False for an output that plays nothing; the bank then reads and decodes no sound files.
    virtual bool Audible() const = 0;
    // A buffer of 16-bit samples (frames × channels, interleaved); 0 when it cannot be made.
    virtual SoundBufferId MakeBuffer(const int16_t* samples, size_t frames, int channels, int sampleRate) = 0;
    // Starts a buffer at a gain (0 to 1) and pitch (1: as recorded); 0 when no voice is free.
    virtual VoiceId Play(SoundBufferId buffer, float gain, float pitch, bool loop) = 0;
    virtual void Adjust(VoiceId voice, float gain, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // The gain over everything (0 mutes); voices keep running beneath it.
    virtual void SetMasterGain(float gain) = 0;
};

// Plays nothing and says nothing: headless runs, and machines without an audio device.
class SilentOutput final : public SoundOutput {
public:
    bool Audible() const override { return false; }
    SoundBufferId MakeBuffer(const int16_t*, size_t, int, int) override { return 0; }
    VoiceId Play(SoundBufferId, float, float, bool) override { return 0; }
    void Adjust(VoiceId, float, float) override {}
    void Stop(VoiceId) override {}
    void SetMasterGain(float) override {}
};

}  // namespace pf
