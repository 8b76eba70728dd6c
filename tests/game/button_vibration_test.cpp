/*
 * Taps the vibration switch on the home screen and checks the stored KEY_ISVIBRATION, the two
 * sprites and the pulses recorded by the haptics service. Hiding and reopening the dialog shows
 * that the setting lives in the store, not in the button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/ButtonVibration.h"
#include "tests/game/ui_fixture.h"

using engine::HapticEvent;
using Vantrel::Manager::DialogId;
using Vantrel::UI::ButtonVibration;

class VibrationSwitchTest : public UiFixture {
protected:
    ButtonVibration& OpenHome() { return *Find<ButtonVibration>(Show(DialogId::TopDialog)); }

    static void ExpectShows(const ButtonVibration& button, bool on) {
        EXPECT_EQ(button.VibrationImage->sprite->path, on ? "Images/vivelation_on" : "Images/vivelation_off");
        EXPECT_EQ(button.VibrationImageBg->sprite->path, on ? "Images/button_positive" : "Images/button_negative");
    }
};

TEST_F(VibrationSwitchTest, FreshInstallIsOn) {
    ExpectShows(OpenHome(), true);
    // The default passed is true, so this holds as long as no False has been stored.
    EXPECT_TRUE(EncryptedPlayerPrefs::LoadBool(ButtonVibration::KEY_ISVIBRATION, true));
}

TEST_F(VibrationSwitchTest, TapsSwitchOffSilentlyThenOnWithOneSuccessPulse) {
    ButtonVibration& button = OpenHome();
    // Switching on confirms itself even where the device says it cannot vibrate.
    Haptics().supportsVibration = false;
    Tap(button.GetSceneObject());
    EXPECT_EQ(Stored("KEY_ISVIBRATION"), "False");
    EXPECT_EQ(Stored("IS_BUTTON_TAP_TOP"), "True");
    ExpectShows(button, false);
    EXPECT_TRUE(Haptics().events.empty());

    Tap(button.GetSceneObject());
    EXPECT_EQ(Stored("KEY_ISVIBRATION"), "True");
    ExpectShows(button, true);
    // The list is not cleared between the taps, so this one comparison proves that switching off
    // added no pulse and switching on added exactly one.
    EXPECT_EQ(Haptics().events, std::vector<HapticEvent>{HapticEvent::Success});
}

TEST_F(VibrationSwitchTest, NextHomeScreenShowsTheStoredSetting) {
    Tap(OpenHome().GetSceneObject());
    dialogs->Hide(DialogId::TopDialog);
    // Lets the hidden dialog be destroyed before another home screen is opened.
    Frames(1);
    ExpectShows(OpenHome(), false);
}

TEST_F(VibrationSwitchTest, StoredSettingDecidesEveryTap) {
    ButtonVibration& button = OpenHome();
    EncryptedPlayerPrefs::SaveBool(ButtonVibration::KEY_ISVIBRATION, false);  // changed behind the button's back
    // The button still shows on, but the tap negates the stored false and switches on. A button
    // that trusted its own picture would store False.
    Tap(button.GetSceneObject());
    EXPECT_EQ(Stored("KEY_ISVIBRATION"), "True");
    ExpectShows(button, true);
}
