#pragma once
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace engine {

struct PlayedEffect {
    std::string name;
    float volume = 1.0f;
    int semitones = 0;

    bool operator==(const PlayedEffect&) const = default;
};

// Keeps what would have been heard, for tests and headless runs to read.
class RecordingAudio final : public Audio {
public:
    std::vector<SoundEffect> loaded;
    std::vector<PlayedEffect> played;  // effects asked for while not muted
    std::string music;                 // the loop playing, empty when none
    float musicVolume = 0.0f;
    int musicStarts = 0;
    std::vector<float> ducks;
    bool paused = false;
    bool muted = false;

    void LoadEffects(std::span<const SoundEffect> effects) override { loaded.assign(effects.begin(), effects.end()); }
    void PlayEffect(std::string_view name, float volume, int semitones) override {
        if (!muted) played.push_back({std::string(name), volume, semitones});
    }
    void PlayMusic(std::string_view name, float volume) override {
        musicVolume = volume;
        if (music == name) return;
        music = name;
        ++musicStarts;
    }
    void StopMusic() override { music.clear(); }
    void DuckMusic(float seconds) override { ducks.push_back(seconds); }
    void SetPaused(bool isPaused) override { paused = isPaused; }
    void SetMuted(bool isMuted) override { muted = isMuted; }
};

}  // namespace engine
