#include "engine/platform/web/WebAudio.h"

namespace engine {

WebAudio::WebAudio() { ListenForGesture(true); }

WebAudio::~WebAudio() {
    if (!mixer_) ListenForGesture(false);
}

// On the document, beside the canvas's own handlers; the event goes on to them unchanged. A touch
// counts as a gesture when it ends, a mouse button when it is let go.
void WebAudio::ListenForGesture(bool listen) {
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
    if (mixer_) return;
    ListenForGesture(false);
    mixer_ = std::make_unique<MixerAudio>();
    mixer_->SetMuted(muted_);
    mixer_->LoadEffects(effects_);
    if (music_) mixer_->PlayMusic(music_->name, music_->volume);
    mixer_->SetPaused(paused_);
}

void WebAudio::LoadEffects(std::span<const SoundEffect> effects) {
    effects_.assign(effects.begin(), effects.end());
    if (mixer_) mixer_->LoadEffects(effects);
}

void WebAudio::PlayEffect(std::string_view name, float volume, int semitones) {
    if (mixer_) mixer_->PlayEffect(name, volume, semitones);
}

void WebAudio::PlayMusic(std::string_view name, float volume) {
    music_ = Music{std::string(name), volume};
    if (mixer_) mixer_->PlayMusic(name, volume);
}

void WebAudio::StopMusic() {
    music_.reset();
    if (mixer_) mixer_->StopMusic();
}

void WebAudio::DuckMusic(float seconds) {
    if (mixer_) mixer_->DuckMusic(seconds);
}

void WebAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (mixer_) mixer_->SetPaused(paused);
}

void WebAudio::SetMuted(bool muted) {
    muted_ = muted;
    if (mixer_) mixer_->SetMuted(muted);
}

}  // namespace engine
