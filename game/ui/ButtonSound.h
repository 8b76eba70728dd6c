#pragma once
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonBase.h"

namespace Vantrel::UI {

// Turns the game's sound off and on, beside the vibration switch and like it: the stored
// setting decides every tap, and switching on confirms itself with a short sound.
class ButtonSound : public ButtonBase {
public:
    engine::Ref<engine::Image> SoundImage;
    engine::Ref<engine::Image> SoundImageBg;
    static constexpr const char* BUTTON_ON_IMAGE_NAME = "Images/sound_on";
    static constexpr const char* BUTTON_OFF_IMAGE_NAME = "Images/sound_off";
    static constexpr const char* BUTTON_ON_IMAGE_BG_NAME = "Images/button_positive";
    static constexpr const char* BUTTON_OFF_IMAGE_BG_NAME = "Images/button_negative";

    void SetButtonImage(bool isOn);
    // `isSound` is the state before the switch.
    void SwitchSound(bool isSound);

    static void Fields(engine::FieldList<ButtonSound>& f) {
        f.Add("SoundImage", &ButtonSound::SoundImage);
        f.Add("SoundImageBg", &ButtonSound::SoundImageBg);
    }

private:
    void OnCreate() override;
};

}  // namespace Vantrel::UI
