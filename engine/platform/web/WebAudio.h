#pragma once
#include <set>
#include <string>
#include <vector>

#include <emscripten/html5.h>

#include "engine/services/Audio.h"

namespace engine {

// The game's sound in a page, played by the browser's own audio graph (web_audio.js): each effect
// is decoded once when loaded and played at its pitch by the playback rate, so nothing is made
// ahead and the first touch only opens the sound. A browser lets a page's sound start only from a
// player's gesture, and warns about a sound opened before one, so it opens at the first touch,
// click or key; effects asked for before it are dropped, as nothing could have been heard.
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
    struct LoadedEffect {
        SoundEffect effect;
        int id = 0;
    };

    void Open();
    const LoadedEffect* Find(std::string_view name) const;
    void Report(std::string_view name, const char* problem);
    void ListenForGesture(bool listen);
    static EM_BOOL OnTouch(int, const EmscriptenTouchEvent*, void* self);
    static EM_BOOL OnMouse(int, const EmscriptenMouseEvent*, void* self);
    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent*, void* self);

    std::vector<LoadedEffect> effects_;  // by name
    std::set<std::string, std::less<>> reported_;
    bool listening_ = false;
    bool open_ = false;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace engine
