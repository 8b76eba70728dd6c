/*
 * Drives the sound switch of the home screen and checks that a tap keeps the stored KEY_ISSOUND,
 * the audio service's muted flag and the button's two sprites in step. A test opens the home
 * dialog, taps the switch with a simulated finger and then reads the store and the recording audio
 * service, which lists the effects it was asked to play. That list grows over the whole test, so a
 * test clears it when only later sounds count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/RecordingAudio.h"
#include "game/services/GameSound.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/ButtonVibration.h"
#include "tests/game/ui_fixture.h"

using Vantrel::Manager::DialogId;
using Vantrel::Sound::GameSound;
using Vantrel::UI::ButtonSound;

class SoundSwitchTest : public UiFixture {
protected:
    ButtonSound& OpenHome() { return *Find<ButtonSound>(Show(DialogId::TopDialog)); }
    // The cast is to a reference, so it throws std::bad_cast if another audio service is
    // installed.
    static engine::RecordingAudio& Audio() { return dynamic_cast<engine::RecordingAudio&>(engine::Services::Audio()); }

    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& effect : Audio().played) names.push_back(effect.name);
        return names;
    }
    static void ExpectShows(const ButtonSound& button, bool on) {
        EXPECT_EQ(button.SoundImage->sprite->path, on ? "Images/sound_on" : "Images/sound_off");
        EXPECT_EQ(button.SoundImageBg->sprite->path, on ? "Images/button_positive" : "Images/button_negative");
    }
};

TEST_F(SoundSwitchTest, FreshInstallIsOn) {
    ExpectShows(OpenHome(), true);
    EXPECT_TRUE(GameSound::IsSoundOn());
}

TEST_F(SoundSwitchTest, OffSilencesEverythingAtOnceAndOnConfirmsItselfWithOneSound) {
    ButtonSound& button = OpenHome();
    Tap(button.GetSceneObject());
    EXPECT_EQ(Stored("KEY_ISSOUND"), "False");
    EXPECT_EQ(Stored("IS_BUTTON_TAP_TOP"), "True");
    EXPECT_TRUE(Audio().muted);
    ExpectShows(button, false);
    EXPECT_EQ(Played(), std::vector<std::string>{"button_tap"});  // the tap that switched it off

    // Emptied so that the tap's own sound does not hide what the three game events do. They must
    // not reach the service at all; being muted there is not enough.
    Audio().played.clear();
    GameSound::CoinPicked();
    GameSound::GatePassed(10);
    GameSound::RunEnded(true);
    EXPECT_TRUE(Audio().played.empty());

    Tap(button.GetSceneObject());
    EXPECT_EQ(Stored("KEY_ISSOUND"), "True");
    EXPECT_FALSE(Audio().muted);
    ExpectShows(button, true);
    EXPECT_EQ(Played(), std::vector<std::string>{"sound_on"});
}

TEST_F(SoundSwitchTest, StoredSettingDecidesEveryTapAndTheNextHomeScreen) {
    ButtonSound& button = OpenHome();
    // The button still shows on while the store says off. The tap has to negate the stored value,
    // giving True; negating what the button shows would store False.
    EncryptedPlayerPrefs::SaveBool(GameSound::KEY_ISSOUND, false);  // changed behind the button's back
    Tap(button.GetSceneObject());
    EXPECT_EQ(Stored("KEY_ISSOUND"), "True");
    ExpectShows(button, true);

    Tap(button.GetSceneObject());
    dialogs->Hide(DialogId::TopDialog);
    // A hidden dialog lives until the frame ends, so this lets the old home screen go before the
    // next one opens.
    Frames(1);
    ExpectShows(OpenHome(), false);
}

TEST_F(SoundSwitchTest, SitsBesideTheVibrationSwitchOnTheHomeScreen) {
    engine::SceneObject* home = Show(DialogId::TopDialog);
    auto* vibration = Find<Vantrel::UI::ButtonVibration>(home);
    auto* button = Find<ButtonSound>(home);
    ASSERT_TRUE(vibration && button);
    const glm::vec2 sound = Vantrel::UI::ScreenCentreOf(button->GetSceneObject());
    const glm::vec2 beside = Vantrel::UI::ScreenCentreOf(vibration->GetSceneObject());
    EXPECT_NEAR(sound.y, beside.y, 1.0f);
    EXPECT_LT(sound.x, beside.x);
}
