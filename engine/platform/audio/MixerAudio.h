#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/audio/PitchShift.h"
#include "engine/services/Audio.h"

struct Mix_Chunk;

namespace engine {

// The game's sound over SDL2_mixer. Each effect owns as many mixer channels as it has voices,
// and every pitch it is played at is made when it is loaded, so playing one only starts a
// channel. The music loops on a channel of its own, whose ducking runs on the audio thread.
// Without an audio device everything is silent, and that is said once.
class MixerAudio final : public Audio {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool IsOpen() const { return open_; }

    void LoadEffects(std::span<const SoundEffect> effects) override;
    void PlayEffect(std::string_view name, float volume, int semitones) override;
    void PlayMusic(std::string_view name, float volume) override;
    void StopMusic() override;
    void DuckMusic(float seconds) override;
    void SetPaused(bool paused) override;
    void SetMuted(bool muted) override;

private:
    struct Sound {
        std::vector<std::uint8_t> samples;  // empty for a chunk the mixer loaded itself
        Mix_Chunk* chunk = nullptr;
    };
    struct LoadedEffect {
        SoundEffect effect;
        int group = 0;
        std::vector<Sound> pitches;  // lowestSemitone first
    };

    Sound Load(const std::string& name);
    Sound Shifted(const Sound& original, int semitones) const;
    void FreeEffects();
    const LoadedEffect* Find(std::string_view name) const;
    void Report(std::string_view name, const char* problem);
    static void DuckMusicSamples(int channel, void* stream, int bytes, void* self);

    bool open_ = false;
    bool paused_ = false;
    bool muted_ = false;
    MixerFormat format_;
    std::vector<LoadedEffect> effects_;  // by name
    std::string musicName_;
    Sound music_;
    std::set<std::string, std::less<>> reported_;

    // Counted on the audio thread; the music is ducked until it reaches duckUntil_.
    std::atomic<std::int64_t> musicFrames_{0};
    std::atomic<std::int64_t> duckUntil_{0};
    float musicGain_ = 1.0f;  // audio thread only
};

}  // namespace engine
