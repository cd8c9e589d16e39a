#pragma once
// The sound output on an OpenAL device: OpenAL Soft on the desktop, the browser's own
// implementation in the page (which also unlocks the page's audio on the first tap or key, as
// browsers ask). A fixed pool of sources plays the voices: a one-shot takes a source that has
// stopped, a loop keeps its source until stopped. When every source is busy a one-shot is dropped
// rather than cutting a loop short.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_output.h"

namespace pf {

class OpenAlOutput final : public SoundOutput {
public:
    static constexpr int kVoices = 24;

    // The default device, or none with `error` saying why (no device, no context).
    static std::unique_ptr<OpenAlOutput> Open(std::string& error);
    ~OpenAlOutput() override;

    bool Audible() const override { return true; }
    SoundBufferId MakeBuffer(const int16_t* samples, size_t frames, int channels, int sampleRate) override;
    VoiceId Play(SoundBufferId buffer, float gain, float pitch, bool loop) override;
    void Adjust(VoiceId voice, float gain, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetMasterGain(float gain) override;

private:
    struct Voice {
        unsigned source = 0;
        uint32_t generation = 0;
        bool loop = false;
    };
    OpenAlOutput() = default;
    // The voice a live id names, or none for a stale or foreign id.
    Voice* Find(VoiceId id);
    bool Playing(const Voice& voice) const;

    void* device_ = nullptr;
    void* context_ = nullptr;
    Voice voices_[kVoices];
    std::vector<unsigned> buffers_;
};

}  // namespace pf
