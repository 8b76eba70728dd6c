#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The mixer's output format, which every loaded sound is converted to.
struct MixerFormat {
    int frequency = 0;
    std::uint16_t format = 0;  // an SDL audio format
    int channels = 0;
};

// `samples` (in `format`) played `semitones` higher, made by resampling: a shorter, higher copy
// for a rise, a longer, lower one for a fall. Empty when SDL cannot convert.
std::vector<std::uint8_t> PitchShifted(const std::uint8_t* samples, std::uint32_t bytes, const MixerFormat& format,
                                       int semitones);

}  // namespace engine
