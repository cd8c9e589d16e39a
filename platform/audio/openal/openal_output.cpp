/*
 * Plays sound buffers on a fixed set of OpenAL sources and hands out voice ids that stop matching
 * once their source is stopped or reused. Open makes the device, the context and the sources in
 * that order, and the destructor takes them down in reverse. Play claims an idle source and raises
 * its generation; Adjust and Stop go through Find, which compares that generation with the one in
 * the id. Buffers are freed only with the whole output.
 */
#include "platform/audio/openal/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Browsers start a page's audio suspended until the user acts on the page. Every tap, click or key
// resumes it if it is suspended (again after the system has suspended it, e.g. a phone call).
EM_JS(void, deepline_unlock_audio_on_gesture, (), {
    const resume = function() {
        // Contexts are looked up at each gesture, so one created after the listeners were added is
        // still reached.
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (const id in AL.contexts) {
            const ctx = AL.contexts[id];
            if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
        }
    };
    ['touchend', 'mouseup', 'keydown', 'click'].forEach(function(name) {
        document.addEventListener(name, resume, {capture: true, passive: true});
    });
});
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pf {

namespace {

#ifdef __EMSCRIPTEN__
ALCdevice* OpenDefaultDevice() { return alcOpenDevice(nullptr); }
#else
// On a machine without sound the system's audio libraries write a screenful of their own errors to
// stderr while the device is looked for; the run says it once, in its own words, instead.
ALCdevice* OpenDefaultDevice() {
    std::fflush(stderr);
    // The switch is made on the file descriptor, so it catches stdio and direct writes alike, from
    // the whole process, until the saved copy is put back.
    const int saved = dup(STDERR_FILENO);
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && quiet >= 0) dup2(saved, STDERR_FILENO);
    if (quiet >= 0) close(quiet);
    if (saved >= 0) close(saved);
    return device;
}
#endif

// A voice id: the voice's index in the low byte, its generation above.
VoiceId MakeVoiceId(int index, uint32_t generation) { return (generation << 8) | static_cast<uint32_t>(index + 1); }

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(std::string& error) {
    ALCdevice* device = OpenDefaultDevice();
    if (!device) {
        error = "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio device gave no playback context";
        return nullptr;
    }
    // From here the object owns the device and context, so the early return below releases them,
    // and the sources made so far, through the destructor.
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput());
    output->device_ = device;
    output->context_ = context;
    for (Voice& voice : output->voices_) {
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            error = "the audio device has too few voices";
            return nullptr;
        }
    }
#ifdef __EMSCRIPTEN__
    deepline_unlock_audio_on_gesture();
#endif
    return output;
}

OpenAlOutput::~OpenAlOutput() {
    for (Voice& voice : voices_)
        if (voice.source) {
            // Sources go before the buffers, because OpenAL refuses to delete a buffer that is
            // still attached to a source.
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

SoundBufferId OpenAlOutput::MakeBuffer(const int16_t* samples, size_t frames, int channels, int sampleRate) {
    if (!samples || frames == 0 || (channels != 1 && channels != 2)) return 0;
    ALuint buffer = 0;
    // Clears an error left by an earlier call, which would otherwise be taken for a failure of
    // alGenBuffers.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The size is in bytes: 100 stereo frames give 100 × 2 × 2 = 400.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                 static_cast<ALsizei>(frames * static_cast<size_t>(channels) * sizeof(int16_t)), sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.push_back(buffer);
    return buffer;
}

bool OpenAlOutput::Playing(const Voice& voice) const {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

VoiceId OpenAlOutput::Play(SoundBufferId buffer, float gain, float pitch, bool loop) {
    if (buffer == 0) return 0;
    for (int i = 0; i < kVoices; ++i) {
        Voice& voice = voices_[i];
        // A loop holds its source through the flag alone, whatever state the device reports, until
        // Stop clears it.
        if (voice.loop || Playing(voice)) continue;
        ++voice.generation;
        voice.loop = loop;
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(voice.source, AL_GAIN, gain);
        alSourcef(voice.source, AL_PITCH, pitch);
        alSourcePlay(voice.source);
        return MakeVoiceId(i, voice.generation);
    }
    return 0;
}

OpenAlOutput::Voice* OpenAlOutput::Find(VoiceId id) {
    // Undoes MakeVoiceId: index 2 at generation 5 gives 5 × 256 + 3 = 1283, which reads back as 3
    // - 1 = 2 and 1283 >> 8 = 5. Id 0 gives index -1 and finds nothing.
    const int index = static_cast<int>(id & 0xFFu) - 1;
    if (index < 0 || index >= kVoices) return nullptr;
    Voice& voice = voices_[index];
    return voice.generation == (id >> 8) ? &voice : nullptr;
}

void OpenAlOutput::Adjust(VoiceId id, float gain, float pitch) {
    if (Voice* voice = Find(id)) {
        alSourcef(voice->source, AL_GAIN, gain);
        alSourcef(voice->source, AL_PITCH, pitch);
    }
}

void OpenAlOutput::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        alSourceStop(voice->source);
        voice->loop = false;
        // Makes the stopped id stale at once, rather than when the source is next played.
        ++voice->generation;
    }
}

void OpenAlOutput::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

}  // namespace pf
