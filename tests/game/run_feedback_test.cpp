/*
 * Checks how a change of crowd size is felt: a wider camera view, a new number on the label and a
 * haptic pulse. The view eases to its new value within a second, while a pulse closes a lock that
 * drops further requests for 0.6 s.
 */
#include <gtest/gtest.h>

#include "engine/scene/Camera.h"
#include "tests/game/run_fixture.h"

class CrowdFeedbackTest : public RunFixture {
protected:
    float FieldOfViewAfterChangeTo(int count) {
        Profile().SetCurrentOwnDiskCount(count);
        Player().CameraFoV();
        Frames(61);  // past the 1 s tween
        return Player().MainCamera->fieldOfView;
    }
    std::size_t Pulses() { return Haptics().events.size(); }
};

TEST_F(CrowdFeedbackTest, FieldOfViewWidensWithTheCrowdUpToACap) {
    struct Case {
        int count;
        float fieldOfView;
    };
    // One human gives 55 and each further one 0.4 more, up to 65: 10 humans make 55 + 9 * 0.4 =
    // 58.6, and 26 reach the cap exactly.
    const Case cases[] = {{0, 55}, {1, 55}, {2, 55.4f}, {10, 58.6f}, {26, 65}, {27, 65}, {300, 65}};
    StartScene();
    for (const Case& c : cases) EXPECT_NEAR(FieldOfViewAfterChangeTo(c.count), c.fieldOfView, 1e-4f) << c.count;
}

TEST_F(CrowdFeedbackTest, FieldOfViewStaysOnceTheGoalAreaIsEntered) {
    StartScene();
    const float before = FieldOfViewAfterChangeTo(10);
    AppUtil::IS_GOALED = true;
    EXPECT_FLOAT_EQ(FieldOfViewAfterChangeTo(20), before);
}

TEST_F(CrowdFeedbackTest, PulseLockDropsRequestsForSixTenthsOfASecond) {
    StartScene();
    Player().Vibrate();
    Player().Vibrate();
    EXPECT_EQ(Pulses(), 1u);
    Frames(30);  // 0.5 s
    Player().Vibrate();
    EXPECT_EQ(Pulses(), 1u);
    // 37 frames in all, 0.62 s: the request refused at 0.5 s has not prolonged the lock.
    Frames(7);  // past 0.6 s since the pulse
    EXPECT_FALSE(Player().isVibrating);
    Player().Vibrate();
    EXPECT_EQ(Pulses(), 2u);
    EXPECT_EQ(Haptics().events.front(), engine::HapticEvent::Selection);
}

TEST_F(CrowdFeedbackTest, NoPulseWithTheSettingOffOrWithoutVibration) {
    StartScene();
    EncryptedPlayerPrefs::SaveString("KEY_ISVIBRATION", "False");
    Player().Vibrate();
    EXPECT_EQ(Pulses(), 0u);
    // No pulse means no lock, so the next allowed request is not held back.
    EXPECT_FALSE(Player().isVibrating);

    EncryptedPlayerPrefs::SaveString("KEY_ISVIBRATION", "True");
    Haptics().supportsVibration = false;
    Player().Vibrate();
    EXPECT_EQ(Pulses(), 0u);
    EXPECT_FALSE(Player().isVibrating);
}

TEST_F(CrowdFeedbackTest, EveryDeathUpdatesTheLabelButPulsesAreRateLimited) {
    StartScene(EMPTY_STAGE, 4);
    AppUtil::IS_PLAYING = true;
    auto humans = Humans();
    humans[0]->hitFloor();
    // Well inside the 0.6 s lock, so the second death changes the label but gives no pulse.
    Frames(6);  // 0.1 s
    humans[1]->hitFloor();
    EXPECT_EQ(Player().CountText->text, "2");
    EXPECT_EQ(Pulses(), 1u);
}
