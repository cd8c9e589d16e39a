/*
 * Turns sound names into small ids and plays them through the output given at construction. Find
 * loads a name once, through Load, into a list that only grows, so an id stays valid for the life
 * of the object. The play calls look the buffer up by id, clamp gain and pitch, and pass them on;
 * a missing buffer ends the call quietly.
 */
#include "platform/audio/sounds.h"

#include <algorithm>
#include <optional>

#include "platform/audio/vorbis_decode.h"
#include "platform/base/file_text.h"
#include "platform/base/log.h"

namespace pf {

namespace {

Sounds* s_currentSounds = nullptr;

constexpr std::uintmax_t kMaxSoundFileBytes = 16u << 20;

// NaN reads as the quiet end of the range.
float Clamped(float value, float low, float high) { return value >= low ? std::min(value, high) : low; }

}  // namespace

// The output is held by reference and must outlive this object.
Sounds::Sounds(SoundOutput& output, std::filesystem::path folder) : output_(output), folder_(std::move(folder)) {}

Sounds* Sounds::Current() { return s_currentSounds; }
void Sounds::SetCurrent(Sounds* sounds) { s_currentSounds = sounds; }

// Ids are list positions plus one, which leaves 0 for none. A sound that failed to load is listed
// too, with buffer 0, so its file is not tried again and its warning is not repeated.
SoundId Sounds::Find(std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<SoundId>(i + 1);
    Entry entry;
    entry.name = std::string(name);
    if (output_.Audible()) entry.buffer = Load(entry.name);
    entries_.push_back(std::move(entry));
    return static_cast<SoundId>(entries_.size());
}

SoundBufferId Sounds::Load(const std::string& name) {
    // Names come from the game's code; a name that would leave the folder is refused all the same.
    const bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    // Built before the name is checked because the warning below prints it; a refused name is
    // never opened.
    const std::filesystem::path file = folder_ / (name + ".ogg");
    std::string error;
    DecodedSound decoded;
    if (!plain) {
        error = "is not a plain sound name";
    } else if (std::optional<std::string> bytes = ReadFileText(file, error, kMaxSoundFileBytes)) {
        if (DecodeVorbis(*bytes, decoded, error)) {
            const SoundBufferId buffer =
                output_.MakeBuffer(decoded.samples.data(), decoded.Frames(), decoded.channels, decoded.sampleRate);
            if (buffer != 0) return buffer;
            error = "the audio device refused it";
        }
    }
    LogWarning("sound '" + name + "' (" + file.string() + "): " + error + "; it plays as silence");
    return 0;
}

SoundBufferId Sounds::BufferOf(SoundId sound) const {
    return sound >= 1 && sound <= entries_.size() ? entries_[sound - 1].buffer : 0;
}

void Sounds::PlayOnce(SoundId sound, float gain, float pitch) {
    // Out-of-range values are pulled in, not refused: a pitch of 9 plays at 4, a gain of -1 at 0.
    if (const SoundBufferId buffer = BufferOf(sound))
        output_.Play(buffer, Clamped(gain, 0.0f, 1.0f), Clamped(pitch, 0.25f, 4.0f), false);
}

VoiceId Sounds::StartLoop(SoundId sound, float gain, float pitch) {
    const SoundBufferId buffer = BufferOf(sound);
    return buffer ? output_.Play(buffer, Clamped(gain, 0.0f, 1.0f), Clamped(pitch, 0.25f, 4.0f), true) : 0;
}

void Sounds::SetLoop(VoiceId loop, float gain, float pitch) {
    if (loop) output_.Adjust(loop, Clamped(gain, 0.0f, 1.0f), Clamped(pitch, 0.25f, 4.0f));
}

void Sounds::StopLoop(VoiceId loop) {
    if (loop) output_.Stop(loop);
}

void Sounds::SetMuted(bool muted) {
    muted_ = muted;
    output_.SetMasterGain(muted ? 0.0f : 1.0f);
}

}  // namespace pf
