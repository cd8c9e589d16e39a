#pragma once
// The game's sounds by name, played through one sound output: one-shots with a gain and pitch,
// loops that can be changed and stopped, and a master mute.
//
// A sound NAME is the file FOLDER/NAME.ogg (the folder the build writes them to). It is read and
// decoded the first time it is found, and kept. A file that is missing or cannot be decoded is
// one warning naming it, and the sound then plays as silence. An output that is not audible (the
// headless runs' silent one) reads no file and writes no log line, so the sound layer leaves a
// run's log as it was. Playing never allocates once a sound is found.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_output.h"

namespace pf {

using SoundId = uint32_t;  // 0: none

class Sounds {
public:
    Sounds(SoundOutput& output, std::filesystem::path folder);
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // The sounds of the running game, set by the app; none when there are none (tests).
    static Sounds* Current();
    static void SetCurrent(Sounds* sounds);

    // The sound of that name, loaded on first use; the same id for the same name.
    SoundId Find(std::string_view name);
    // Plays it once. Gain is clamped to 0..1, pitch to 0.25..4.
    void PlayOnce(SoundId sound, float gain = 1.0f, float pitch = 1.0f);
    // Plays it over and over until stopped; 0 when it cannot be played.
    VoiceId StartLoop(SoundId sound, float gain = 1.0f, float pitch = 1.0f);
    void SetLoop(VoiceId loop, float gain, float pitch);
    void StopLoop(VoiceId loop);

    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

private:
    struct Entry {
        std::string name;
        SoundBufferId buffer = 0;
    };
    SoundBufferId BufferOf(SoundId sound) const;
    SoundBufferId Load(const std::string& name);

    SoundOutput& output_;
    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    bool muted_ = false;
};

}  // namespace pf
