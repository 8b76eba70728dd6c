/*
 * Drives a TimeManager on a small hand-built canvas and checks its clock text, large countdown,
 * gauge, fire signal and pause state. The fixture wires the UI references before waking the host,
 * and tests then either run frames or call a method directly. The pause state, the particle count
 * and the AppUtil flags are static, so tests set the values they depend on first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/manager/TimeManager.h"
#include "game/util/AppUtil.h"
#include "tests/game/GameFixture.h"

using Vantrel::Manager::TimeManager;

class TimeManagerTest : public GameFixture {
protected:
    TimeManagerTest() {
        engine::SceneObject& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& host = world->CreateObject("Time", &canvas.GetTransform(), true);
        label = &host.AddComponent<engine::Text>();
        timeManager = &host.AddComponent<TimeManager>();
        engine::SceneObject& circle = world->CreateObject("TimerCircle", &canvas.GetTransform());
        timeManager->timerCircle = &circle.AddComponent<engine::Image>();
        engine::SceneObject& background = world->CreateObject("BackgroundCountdown", &canvas.GetTransform());
        timeManager->backgroundCountdown = &background.AddComponent<engine::Image>();
        background.SetActive(false);
        engine::SceneObject& countdown = world->CreateObject("TextCountdown", &background.GetTransform());
        timeManager->textCountdown = &countdown.AddComponent<engine::Text>();
        // Waking comes last, so that the manager finds its label, circle and countdown references
        // already set.
        world->Awaken(host);
    }

    // Converts to frames of 1/60 s. Adding 0.5 rounds to the nearest frame, since a product just
    // under a whole number would otherwise lose one: 2.4 s gives 144 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::Text* label;
    TimeManager* timeManager;
};

TEST_F(TimeManagerTest, StartShowsTheFullTimeAndResetsThePauseState) {
    // Puts both statics in the opposite state first, so the checks below pass only if the start
    // really resets them.
    TimeManager::TimeResume();
    TimeManager::playingParticles = 4;
    Frames(1);
    EXPECT_EQ(label->text, "30");
    EXPECT_FLOAT_EQ(timeManager->timeCount, 30.0f);
    EXPECT_TRUE(TimeManager::IsCreate());
    EXPECT_EQ(TimeManager::playingParticles, 0);
}

TEST_F(TimeManagerTest, TheLargeCountdownShowsFromElevenSecondsLeft) {
    Frames(1);
    struct Case {
        float timeLeft;
        bool shown;
        const char* text;
    };
    // The threshold includes 11.0 itself, and the text drops the fraction instead of rounding:
    // 10.7 shows "10" and 0.4 shows "0".
    const Case cases[] = {
        {12.0f, false, ""}, {11.01f, false, ""}, {11.0f, true, "11"}, {10.7f, true, "10"}, {0.4f, true, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        // Hides and empties the countdown again, or a case could pass on what the previous one
        // left behind.
        timeManager->backgroundCountdown->GetSceneObject().SetActive(false);
        timeManager->textCountdown->text = "";
        timeManager->Cowntdown(c.timeLeft);
        EXPECT_EQ(timeManager->backgroundCountdown->GetSceneObject().IsActiveSelf(), c.shown);
        EXPECT_EQ(timeManager->textCountdown->text, c.text);
    }
}

TEST_F(TimeManagerTest, TheGaugeEmptiesOneSecondBeforeTheEnd) {
    Frames(1);  // frame time 1/60 s
    timeManager->SetTimerGauge();
    EXPECT_FLOAT_EQ(timeManager->timerCircle->FillAmount(), 1.0f - (1.0f / 60.0f) / 29.0f);
    // The gauge runs over 29 s, or 1740 steps. One call above and 1738 here leave a single step,
    // about 0.0006, so the next call reaches zero. The tolerance there absorbs the rounding of
    // many float steps.
    for (int frame = 1; frame < 29 * 60 - 1; ++frame) timeManager->SetTimerGauge();
    EXPECT_GT(timeManager->timerCircle->FillAmount(), 0.0f);
    timeManager->SetTimerGauge();
    EXPECT_NEAR(timeManager->timerCircle->FillAmount(), 0.0f, 1e-4f);
}

TEST_F(TimeManagerTest, TheFireSignalNeedsARunAndAnArmedSignal) {
    struct Case {
        bool playing;
        bool waiting;
        bool fired;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playing) + std::to_string(c.waiting));
        AppUtil::ResetFlags();
        AppUtil::IS_PLAYING = c.playing;
        AppUtil::IS_WAITING_SIGNAL = c.waiting;
        timeManager->CountingDownToFire();
        Seconds(2.4);
        EXPECT_FALSE(AppUtil::IS_FIRE_SIGNALED);  // never before the shortest wait
        EXPECT_EQ(AppUtil::IS_WAITING_SIGNAL, c.waiting);
        // Brings the total to 6.1 s, so no wait from this case is still pending when the next one
        // resets the flags.
        Seconds(3.7);  // past the longest wait
        EXPECT_EQ(AppUtil::IS_FIRE_SIGNALED, c.fired);
        EXPECT_EQ(AppUtil::IS_WAITING_SIGNAL, c.waiting && !c.fired);
        EXPECT_EQ(AppUtil::IS_PLAYING, c.playing);
    }
}

TEST_F(TimeManagerTest, ASignalClearedDuringTheWaitIsNotGiven) {
    AppUtil::IS_PLAYING = true;
    AppUtil::IS_WAITING_SIGNAL = true;
    timeManager->CountingDownToFire();
    // A second call while the first wait runs must not get a signal through either.
    timeManager->CountingDownToFire();
    Seconds(1.0);
    // Ends the run in mid-wait, so the flags must still count after the call that began the wait.
    // The armed signal stays armed because nothing consumed it.
    AppUtil::IS_PLAYING = false;
    Seconds(6.0);
    EXPECT_FALSE(AppUtil::IS_FIRE_SIGNALED);
    EXPECT_TRUE(AppUtil::IS_WAITING_SIGNAL);
}

TEST_F(TimeManagerTest, PauseIsBlockedWhileParticlesPlayAndResumeClearsBoth) {
    TimeManager::TimeResume();
    EXPECT_FALSE(TimeManager::IsCreate());
    TimeManager::playingParticles = 2;
    TimeManager::TimePause();
    EXPECT_FALSE(TimeManager::IsCreate());
    TimeManager::TimeResume();
    EXPECT_FALSE(TimeManager::IsCreate());
    EXPECT_EQ(TimeManager::playingParticles, 0);
    TimeManager::TimePause();
    EXPECT_TRUE(TimeManager::IsCreate());
    // Pausing again keeps the pause; it is not a toggle.
    TimeManager::TimePause();
    EXPECT_TRUE(TimeManager::IsCreate());
}
