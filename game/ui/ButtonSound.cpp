/*
 * Flips the stored sound setting on a tap, then brings the images and the audio in line with it.
 */
#include "game/ui/ButtonSound.h"

#include "game/extensions/ButtonExtensions.h"
#include "game/services/GameSound.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::UI {

using Sound::GameSound;

void ButtonSound::OnCreate() {
    ButtonBase::OnCreate();
    SetButtonImage(GameSound::IsSoundOn());
    if (!button) return;
    Extensions::ButtonExtensions::OnOneClick(*button, [this] {
        StoreButtonTapTop();
        SwitchSound(GameSound::IsSoundOn());
    });
}

void ButtonSound::SetButtonImage(bool isOn) {
    if (SoundImage) SoundImage->sprite = engine::Sprite::Load(isOn ? BUTTON_ON_IMAGE_NAME : BUTTON_OFF_IMAGE_NAME);
    if (SoundImageBg)
        SoundImageBg->sprite = engine::Sprite::Load(isOn ? BUTTON_ON_IMAGE_BG_NAME : BUTTON_OFF_IMAGE_BG_NAME);
}

void ButtonSound::SwitchSound(bool isSound) {
    // The parameter is the old state, so its negation is stored: a tap while the sound is on
    // passes true and saves false.
    EncryptedPlayerPrefs::SaveBool(GameSound::KEY_ISSOUND, !isSound);
    SetButtonImage(!isSound);
    GameSound::ApplySoundSwitch();
    // Comes last, once the new state is stored and applied.
    if (!isSound) GameSound::SoundSwitchedOn();
}

}  // namespace Vantrel::UI
