#pragma once
// Ogg Vorbis in memory to 16-bit samples, for the sound bank.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

struct DecodedSound {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// False, with `error` saying why, when the bytes are not a playable Ogg Vorbis stream.
bool DecodeVorbis(std::string_view bytes, DecodedSound& out, std::string& error);

}  // namespace pf
