#pragma once
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A sound effect loaded once, before play, from "Sounds/<name>" under the assets.
struct SoundEffect {
    std::string name;
    // How many of it may sound at once; one more cuts the oldest, so a burst stays a burst.
    int voices = 1;
    // The pitches it is played at, in semitones from the file's own (made ready when loaded).
    int lowestSemitone = 0;
    int highestSemitone = 0;

    bool operator==(const SoundEffect&) const = default;
};

// The game's sound: effects by name, one music loop, its ducking under jingles, pause and mute.
// Playing never waits for the disk or the device; a name that was not loaded is reported once.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void LoadEffects(std::span<const SoundEffect> effects) = 0;
    // `volume` from 0 to 1; `semitones` within the effect's range (clamped to it).
    virtual void PlayEffect(std::string_view name, float volume = 1.0f, int semitones = 0) = 0;
    // Loops "Sounds/<name>" at `volume`; carries on when that loop is already playing.
    virtual void PlayMusic(std::string_view name, float volume) = 0;
    virtual void StopMusic() = 0;
    // Lowers the music for `seconds` under a jingle, then brings it back.
    virtual void DuckMusic(float seconds) = 0;
    // The game stands still: everything sounding holds, and goes on when resumed.
    virtual void SetPaused(bool paused) = 0;
    // Muted, effects and music are silent at once, and effects asked for are dropped.
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace engine
