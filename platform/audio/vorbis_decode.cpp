// Decodes a whole Ogg Vorbis file at once with stb_vorbis: the game's sounds are short, so they
// are kept as plain samples rather than streamed. This is the one place stb_vorbis is compiled.
#include "platform/audio/vorbis_decode.h"

#include <cstdlib>
#include <limits>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace pf {

bool DecodeVorbis(std::string_view bytes, DecodedSound& out, std::string& error) {
    out = DecodedSound{};
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = bytes.empty() ? "the file is empty" : "the file is too large";
        return false;
    }
    int channels = 0;
    int rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames <= 0 || !samples || channels < 1 || channels > 2 || rate <= 0) {
        std::free(samples);
        error = frames < 0 ? "not an Ogg Vorbis stream" : "no sound in the stream (or more than two channels)";
        return false;
    }
    out.samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(samples);
    out.channels = channels;
    out.sampleRate = rate;
    return true;
}

}  // namespace pf
