/*
 * Passes the game's sound calls on to the page's JavaScript, holding effects back until a gesture
 * has opened the sound. LoadEffects numbers the effects for the script and sorts them by name;
 * PlayEffect finds one by name and sends its number with a volume and a playback rate. Music,
 * pause and mute go to the script whether or not the sound is open, while pause and mute are also
 * kept here because PlayEffect checks them.
 */
#include "engine/platform/web/WebAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/SoundFile.h"

// In web_audio.js.
extern "C" {
void gatefall_audio_load_effect(int id, const char* path, int voices);
void gatefall_audio_forget_effects();
bool gatefall_audio_open();
void gatefall_audio_play_effect(int id, float volume, double rate);
void gatefall_audio_play_music(const char* path, float volume);
void gatefall_audio_stop_music();
void gatefall_audio_duck_music(float seconds);
void gatefall_audio_set_paused(bool paused);
void gatefall_audio_set_muted(bool muted);
}

namespace engine {

WebAudio::WebAudio() { ListenForGesture(true); }

WebAudio::~WebAudio() { ListenForGesture(false); }

// On the document, beside the canvas's own handlers; the event goes on to them unchanged. A touch
// counts as a gesture when it ends, a mouse button when it is let go.
void WebAudio::ListenForGesture(bool listen) {
    // Makes repeated calls harmless: once a gesture has taken the handlers off, the destructor
    // does not clear the document's handlers a second time.
    if (listen == listening_) return;
    listening_ = listen;
    void* self = listen ? this : nullptr;
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_touchend_callback(page, self, EM_FALSE, listen ? &WebAudio::OnTouch : nullptr);
    emscripten_set_mouseup_callback(page, self, EM_FALSE, listen ? &WebAudio::OnMouse : nullptr);
    emscripten_set_keyup_callback(page, self, EM_FALSE, listen ? &WebAudio::OnKey : nullptr);
}

EM_BOOL WebAudio::OnTouch(int, const EmscriptenTouchEvent*, void* self) {
    static_cast<WebAudio*>(self)->Open();
    return EM_FALSE;
}

EM_BOOL WebAudio::OnMouse(int, const EmscriptenMouseEvent*, void* self) {
    static_cast<WebAudio*>(self)->Open();
    return EM_FALSE;
}

EM_BOOL WebAudio::OnKey(int, const EmscriptenKeyboardEvent*, void* self) {
    static_cast<WebAudio*>(self)->Open();
    return EM_FALSE;
}

void WebAudio::Open() {
    // Listening stops before the result is known, so the sound is opened once at most; if that
    // fails, open_ stays false and PlayEffect keeps returning early.
    ListenForGesture(false);
    open_ = gatefall_audio_open();
    if (!open_) Log::Info("audio: this browser has no Web Audio; the game runs silent");
}

void WebAudio::LoadEffects(std::span<const SoundEffect> effects) {
    // The new set replaces the old one, and its ids start at 0 again, so the script has to drop
    // its effects first.
    gatefall_audio_forget_effects();
    effects_.clear();
    for (const SoundEffect& effect : effects) {
        // The id is the place in the caller's order and is stored with the effect, so the sort
        // below does not disturb it.
        LoadedEffect loaded{effect, static_cast<int>(effects_.size())};
        loaded.effect.voices = std::max(effect.voices, 1);
        // std::clamp in PlayEffect needs low <= high. A range given as 3 to -2 becomes 3 to 3.
        loaded.effect.highestSemitone = std::max(effect.highestSemitone, effect.lowestSemitone);
        gatefall_audio_load_effect(loaded.id, SoundFile(effect.name).string().c_str(), loaded.effect.voices);
        effects_.push_back(std::move(loaded));
    }
    // Find searches by halves and relies on this order.
    std::sort(effects_.begin(), effects_.end(),
              [](const LoadedEffect& a, const LoadedEffect& b) { return a.effect.name < b.effect.name; });
}

// The pointer goes into effects_ and holds only until the next LoadEffects.
const WebAudio::LoadedEffect* WebAudio::Find(std::string_view name) const {
    const auto found = std::lower_bound(effects_.begin(), effects_.end(), name,
                                        [](const LoadedEffect& e, std::string_view n) { return e.effect.name < n; });
    // lower_bound stops at the first name not less than the one sought: with "coin" and "jump"
    // loaded, "hit" lands on "jump", so the name is compared again.
    return found != effects_.end() && found->effect.name == name ? &*found : nullptr;
}

void WebAudio::Report(std::string_view name, const char* problem) {
    // One report per name, even across later loads, keeps an effect played over and over from
    // flooding the log.
    if (reported_.contains(name)) return;
    reported_.emplace(name);
    Log::Error("audio: the effect \"" + std::string(name) + "\" " + problem);
}

void WebAudio::PlayEffect(std::string_view name, float volume, int semitones) {
    // This comes before the lookup, so an unknown name is reported only when it could have been
    // heard.
    if (!open_ || muted_ || paused_) return;
    const LoadedEffect* loaded = Find(name);
    if (!loaded) return Report(name, "was never loaded");
    // With a range of -2 to 5, a request for 12 semitones plays at 5, a rate of 2^(5/12), about
    // 1.33.
    const int pitch = std::clamp(semitones, loaded->effect.lowestSemitone, loaded->effect.highestSemitone);
    // Played faster, the same samples sound higher: a semitone is a twelfth of an octave.
    gatefall_audio_play_effect(loaded->id, std::clamp(volume, 0.0f, 1.0f), std::exp2(pitch / 12.0));
}

void WebAudio::PlayMusic(std::string_view name, float volume) {
    gatefall_audio_play_music(SoundFile(std::string(name)).string().c_str(), std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::StopMusic() { gatefall_audio_stop_music(); }

void WebAudio::DuckMusic(float seconds) { gatefall_audio_duck_music(seconds); }

void WebAudio::SetPaused(bool paused) {
    paused_ = paused;
    gatefall_audio_set_paused(paused);
}

void WebAudio::SetMuted(bool muted) {
    muted_ = muted;
    gatefall_audio_set_muted(muted);
}

}  // namespace engine
