#pragma once
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonBase.h"

namespace Vantrel::UI {

// Turns the game's haptics off and on. The stored setting is the one source of truth:
// every tap reads it again, so the images and the setting cannot drift apart.
class ButtonVibration : public ButtonBase {
public:
    static constexpr const char* KEY_ISVIBRATION = "KEY_ISVIBRATION";

    engine::Ref<engine::Image> VibrationImage;
    engine::Ref<engine::Image> VibrationImageBg;
    static constexpr const char* BUTTON_ON_IMAGE_NAME = "Images/vivelation_on";
    static constexpr const char* BUTTON_ON_IMAGE_BG_NAME = "Images/button_positive";
    static constexpr const char* BUTTON_OFF_IMAGE_NAME = "Images/vivelation_off";
    static constexpr const char* BUTTON_OFF_IMAGE_BG_NAME = "Images/button_negative";

    void SetButtonImageDefault(bool isVIBRATION) { SetButtonImage(isVIBRATION); }
    void SetButtonImage(bool isOn);
    // `isVIBRATION` is the state before the switch.
    void SwitchVibration(bool isVIBRATION);

    static void Fields(engine::FieldList<ButtonVibration>& f) {
        f.Add("VibrationImage", &ButtonVibration::VibrationImage);
        f.Add("VibrationImageBg", &ButtonVibration::VibrationImageBg);
    }

private:
    void OnCreate() override;
    static bool IsVibration();
};

}  // namespace Vantrel::UI
