/*
 * Changes the pitch of raw samples by running them through an SDL audio stream that is told a
 * false source rate and resamples to the true one.
 */
#include "engine/platform/audio/PitchShift.h"

#include <cmath>

#include <SDL.h>

namespace engine {

std::vector<std::uint8_t> PitchShifted(const std::uint8_t* samples, std::uint32_t bytes, const MixerFormat& format,
                                       int semitones) {
    // Read as if recorded at a higher rate, the same samples play faster and higher.
    const double ratio = std::exp2(semitones / 12.0);
    // At 44100 Hz, 12 semitones up gives a source rate of 88200 and half the length; 12 down gives
    // 22050 and twice the length.
    const int sourceRate = static_cast<int>(std::lround(format.frequency * ratio));
    SDL_AudioStream* stream = SDL_NewAudioStream(format.format, static_cast<Uint8>(format.channels), sourceRate,
                                                 format.format, static_cast<Uint8>(format.channels), format.frequency);
    if (!stream) return {};
    std::vector<std::uint8_t> shifted;
    // The resampler holds back its last samples until it is flushed; without the flush the end of
    // the sound would be missing.
    if (SDL_AudioStreamPut(stream, samples, static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        shifted.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, shifted.data(), static_cast<int>(shifted.size()));
        // Keeps only the bytes really delivered; an error leaves the result empty.
        shifted.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    return shifted;
}

}  // namespace engine
