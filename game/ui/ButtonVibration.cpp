/*
 * Flips the stored vibration setting on a tap and shows the matching pair of images.
 */
#include "game/ui/ButtonVibration.h"

#include "engine/services/Services.h"
#include "game/extensions/ButtonExtensions.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::UI {

// With nothing stored yet the setting counts as on, so the first tap switches vibration off.
bool ButtonVibration::IsVibration() { return EncryptedPlayerPrefs::LoadBool(KEY_ISVIBRATION, true); }

void ButtonVibration::OnCreate() {
    ButtonBase::OnCreate();
    SetButtonImageDefault(IsVibration());
    // The images are set before this check, so they show the stored state even without a button.
    if (!button) return;
    Extensions::ButtonExtensions::OnOneClick(*button, [this] {
        StoreButtonTapTop();
        SwitchVibration(IsVibration());
    });
}

void ButtonVibration::SetButtonImage(bool isOn) {
    // Each image is optional: a missing one is skipped and the other still changes.
    if (VibrationImage)
        VibrationImage->sprite = engine::Sprite::Load(isOn ? BUTTON_ON_IMAGE_NAME : BUTTON_OFF_IMAGE_NAME);
    if (VibrationImageBg)
        VibrationImageBg->sprite = engine::Sprite::Load(isOn ? BUTTON_ON_IMAGE_BG_NAME : BUTTON_OFF_IMAGE_BG_NAME);
}

void ButtonVibration::SwitchVibration(bool isVIBRATION) {
    EncryptedPlayerPrefs::SaveBool(KEY_ISVIBRATION, !isVIBRATION);
    SetButtonImage(!isVIBRATION);
    // Switching on confirms itself, whether or not the device says it can vibrate.
    if (!isVIBRATION) engine::Services::Haptics().Success();
}

}  // namespace Vantrel::UI
