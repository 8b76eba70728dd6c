#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/html5.h>

#include "engine/platform/audio/MixerAudio.h"
#include "engine/services/Audio.h"

namespace engine {

// The game's sound in a page. A browser lets a page's sound start only from a player's gesture,
// and warns about a sound device opened before one, so the mixer opens at the first touch, click
// or key; until then the game's requests are kept: the effects to load, the music, mute and pause.
// Effects asked for before it are dropped, as nothing could have been heard.
class WebAudio final : public Audio {
public:
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void LoadEffects(std::span<const SoundEffect> effects) override;
    void PlayEffect(std::string_view name, float volume, int semitones) override;
    void PlayMusic(std::string_view name, float volume) override;
    void StopMusic() override;
    void DuckMusic(float seconds) override;
    void SetPaused(bool paused) override;
    void SetMuted(bool muted) override;

private:
    struct Music {
        std::string name;
        float volume = 1.0f;
    };

    void Open();
    void ListenForGesture(bool listen);
    static EM_BOOL OnTouch(int, const EmscriptenTouchEvent*, void* self);
    static EM_BOOL OnMouse(int, const EmscriptenMouseEvent*, void* self);
    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent*, void* self);

    std::unique_ptr<MixerAudio> mixer_;
    std::vector<SoundEffect> effects_;
    std::optional<Music> music_;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace engine
