/*
 * Reads the WAV file of the music and of each effect the game lists, and measures its peak, its
 * length and the delay before it is heard. The names come from GameSound, so a sound added to that
 * list is checked here without an edit. Wave::Read turns away files of another format, so the
 * measures work on 16-bit mono samples only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/services/GameSound.h"

using Vantrel::Sound::GameSound;

namespace {

// A 16-bit mono WAV as tools/make_sounds.py writes it: a 44-byte header, then the samples.
struct Wave {
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;

    float Peak() const {
        int peak = 0;
        // Widened to int before abs, because -32768 has no positive counterpart in 16 bits.
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak / 32767.0f;
    }
    // Seconds until the sound first reaches a tenth of its peak.
    double Onset() const {
        // Turns the tenth of the peak back into sample units: a peak of 16384 gives 1638.4, so the
        // first sample of size 1639 or more counts.
        const float threshold = Peak() * 0.1f * 32767.0f;
        const auto first = std::find_if(samples.begin(), samples.end(),
                                        [&](std::int16_t s) { return std::abs(static_cast<int>(s)) >= threshold; });
        return static_cast<double>(first - samples.begin()) / rate;
    }

    static std::optional<Wave> Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        char header[44];
        // A missing file or one shorter than the header fails here, before any header field is
        // used.
        if (!in.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
            std::memcmp(header + 8, "WAVE", 4) != 0)
            return std::nullopt;
        std::uint16_t channels, bits;
        Wave wave;
        // Copies the channel count, the sample rate and the bits per sample from their fixed
        // places in the header.
        std::memcpy(&channels, header + 22, 2);
        std::memcpy(&wave.rate, header + 24, 4);
        std::memcpy(&bits, header + 34, 2);
        if (channels != 1 || bits != 16) return std::nullopt;
        std::int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) wave.samples.push_back(s);
        return wave;
    }
};

std::filesystem::path SoundFile(const std::string& name) {
    return std::filesystem::path(GATEFALL_ASSETS_DIR) / "Sounds" / (name + ".wav");
}

}  // namespace

TEST(SoundAssetsTest, EverySoundTheGamePlaysIsAShortCleanWaveBelowFullScale) {
    std::vector<std::string> names{GameSound::MUSIC};
    for (const auto& effect : GameSound::Effects()) names.push_back(effect.name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto wave = Wave::Read(SoundFile(name));
        ASSERT_TRUE(wave) << SoundFile(name) << " is not a 16-bit mono WAV";
        ASSERT_FALSE(wave->samples.empty());
        EXPECT_GT(wave->Peak(), 0.3f);  // heard over the music
        EXPECT_LT(wave->Peak(), 0.8f);  // headroom: it never clips, even with others
        EXPECT_LT(wave->Onset(), 0.005);
        // The limits on length and ending below do not apply to the music.
        if (name == GameSound::MUSIC) continue;
        EXPECT_LT(wave->samples.size(), wave->rate * 2u);  // an effect or jingle, not a song
        EXPECT_LT(std::abs(wave->samples.back()), 100);    // ends in silence: no click
    }
}
