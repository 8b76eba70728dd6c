/*
 * Runs the main scene frame by frame and checks how the player object sets up a level, reads
 * touches, steers, falls and picks its stage and starting humans. A typical test loads the scene
 * with StartScene, begins the run with StartRun, Tap or scripted touches, lets frames pass and
 * then reads the fields behind Player(). Control passes through shared state: scripted touches go
 * into the world's InputState, the run's progress shows in the static AppUtil flags, and the
 * level, power and tap flag come from saved data. Because scene loading reads that data, a test
 * that changes the level does so before it loads again.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneLoading.h"
#include "engine/ui/Image.h"
#include "tests/game/run_fixture.h"

using engine::TouchPhase;
using Vantrel::Manager::DialogId;

class RunControllerTest : public RunFixture {
protected:
    // Scripts one event and runs one frame straight away, so successive phases reach the
    // controller in frames of their own. The height stays at 900, which makes drags purely
    // sideways.
    void Touch(TouchPhase phase, float x = 540.0f) {
        world->GetSystem<engine::InputState>().Script(phase, {x, 900.0f});
        Frames(1);
    }
    float SteeredX() { return Player().PlayerGameObject->GetTransform().GetLocalPosition().x; }
    // The flag is written as the text "True" and read back through LoadBool, so the two helpers
    // rely on that spelling being understood.
    void SetTapTopFlag() { EncryptedPlayerPrefs::SaveString("IS_BUTTON_TAP_TOP", "True"); }
    bool TapTopFlag() { return EncryptedPlayerPrefs::LoadBool("IS_BUTTON_TAP_TOP", false); }
    // Counts active slots wherever they sit in the array. A test that cares which slots are shown
    // has to look at them by index as well.
    int ShownSlots() {
        int shown = 0;
        for (auto& slot : Player().InitialHuman) shown += slot->IsActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(RunControllerTest, CreationSilencesTheLogAsksFor60FramesAndClearsTheRunFlags) {
    // The flags are static and outlive a scene. Raising them before the load proves that creation
    // itself lowers them.
    AppUtil::IS_PLAYING = AppUtil::IS_GOALED = AppUtil::IS_PLAYER_WON = AppUtil::IS_COLIDING_GATE = true;
    StartScene();
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_FALSE(AppUtil::IS_GOALED);
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
    EXPECT_FALSE(AppUtil::IS_COLIDING_GATE);
}

TEST_F(RunControllerTest, StartPreparesTheLevel) {
    // A leftover amount, as if from an earlier run, so that the zero below shows a reset and not
    // just a default.
    Vantrel::Manager::MoneyManager::blockDestroyMoney = 40;
    StartScene(EMPTY_STAGE, 4);
    auto& player = Player();
    EXPECT_EQ(player.currentLevel->text, "2");
    EXPECT_EQ(player.CountText->text, "4");
    EXPECT_EQ(Vantrel::Manager::MoneyManager::blockDestroyMoney, 0);
    EXPECT_EQ(player.CorrectedCoinInLevel, 0);
    EXPECT_EQ(player.BreakedGoalGateCounteInLevel, 0);
    EXPECT_FLOAT_EQ(player.cameraAdjuster, player.MainCamera->GetTransform().GetLocalPosition().y);
    EXPECT_FLOAT_EQ(player.StartPosY, 0.0f);
    // The goal lies below the start, so its height is negative while the distance is positive: 0 -
    // (-1000) = 1000.
    EXPECT_FLOAT_EQ(player.GoalPosY, -1000.0f);
    EXPECT_FLOAT_EQ(player.LevelDistance, 1000.0f);
    EXPECT_FLOAT_EQ(player.ProgressGauge->FillAmount(), 0.0f);
}

TEST_F(RunControllerTest, TapOnTheHomeScreenStartsTheRunAtItsEnd) {
    StartScene();
    Touch(TouchPhase::Began);
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_TRUE(Player().IsHolding());
    // Holding the finger down for five more frames must not start the run; the Ended phase does
    // that.
    for (int i = 0; i < 5; ++i) Touch(TouchPhase::Stationary);
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    Touch(TouchPhase::Ended);
    EXPECT_TRUE(AppUtil::IS_PLAYING);
    EXPECT_FALSE(Player().IsHolding());
    EXPECT_EQ(Analytics().events,
              (std::vector<engine::AnalyticsEvent>{{engine::AnalyticsEvent::Kind::GameStarted, {}}}));
    EXPECT_EQ(Dialogs().GetDialogCount(), 0);
}

TEST_F(RunControllerTest, CanceledTouchDoesNotStartTheRun) {
    StartScene();
    Touch(TouchPhase::Began);
    Touch(TouchPhase::Canceled);
    Frames(2);
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    // A full tap after the cancelled one shows that the cancel left no half-finished touch behind
    // to block the next start.
    Tap();
    EXPECT_TRUE(AppUtil::IS_PLAYING);
}

TEST_F(RunControllerTest, HomeScreenControlSwallowsExactlyOneTouchEvent) {
    StartScene();
    SetTapTopFlag();
    // This event uses the flag up: it is cleared and no hold begins. The Ended that follows still
    // starts the run, although its own Began was swallowed.
    Touch(TouchPhase::Began);
    EXPECT_FALSE(TapTopFlag());
    EXPECT_FALSE(Player().IsHolding());
    Touch(TouchPhase::Ended);
    EXPECT_TRUE(AppUtil::IS_PLAYING);
}

TEST_F(RunControllerTest, ControlTappedDuringTheTouchSwallowsItsEnd) {
    StartScene();
    Touch(TouchPhase::Began);
    // Set between Began and Ended, the flag swallows the end of the touch. The run then needs a
    // whole new tap.
    SetTapTopFlag();
    Touch(TouchPhase::Ended);
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_FALSE(TapTopFlag());
    Tap();
    EXPECT_TRUE(AppUtil::IS_PLAYING);
}

TEST_F(RunControllerTest, TouchesWhileAnotherDialogIsCurrentAreIgnored) {
    StartScene();
    Dialogs().Show(DialogId::ResultDialog);
    Tap();
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_FALSE(Player().IsHolding());
}

TEST_F(RunControllerTest, DragSteersThePlayerSidewaysWithinTheCourse) {
    struct Case {
        float drag;
        float x;
    };
    // The course turns 100 units of drag into 5 of movement, so a drag of -60 gives -3. Drags of
    // 200 and -400 would give 10 and -20 and are held at the edges, 6 and -6.
    const Case cases[] = {{100, 5}, {200, 6}, {-60, -3}, {-400, -6}};
    StartScene();
    StartRun();
    Player().isOnNotBreakedFloor = true;  // keep the ball in place
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        // Back to the centre, so the expected position depends on this case's drag alone and not
        // on where the last one ended.
        Player().PlayerGameObject->GetTransform().SetLocalPosition({0, 0, 0});
        Touch(TouchPhase::Began, 500);
        Touch(TouchPhase::Moved, 500 + c.drag);
        EXPECT_FLOAT_EQ(SteeredX(), c.x);
        Touch(TouchPhase::Ended, 500 + c.drag);
        Touch(TouchPhase::Moved, 500);  // no longer held: the steering has ended
        Frames(1);
        EXPECT_FLOAT_EQ(SteeredX(), c.x);
    }
}

TEST_F(RunControllerTest, TheTouchThatStartsTheRunSteersNothing) {
    StartScene();
    Touch(TouchPhase::Began, 500);
    // During a run this drag of 100 would steer by 5. Here the run is not yet under way when the
    // finger moves, so the player must stay at 0.
    Touch(TouchPhase::Moved, 600);
    Touch(TouchPhase::Ended, 600);
    Frames(1);
    EXPECT_FLOAT_EQ(SteeredX(), 0.0f);
}

TEST_F(RunControllerTest, CameraFollowsTheBallRoundedDownToHundredths) {
    StartScene();
    StartRun();
    auto& player = Player();
    player.isOnNotBreakedFloor = true;
    // Rounding down takes -12.345 to -12.35, where cutting off digits would give -12.34. The
    // tolerance of 1e-4 is far smaller than that gap, so the two can't be confused.
    player.GetTransform().SetPosition({0, -12.345f, 0});
    Frames(1);
    EXPECT_NEAR(player.MainCamera->GetTransform().GetPosition().y, -12.35f + player.cameraAdjuster, 1e-4f);
}

TEST_F(RunControllerTest, GaugeFillsFromStartToGoal) {
    StartScene();
    StartRun();
    auto& player = Player();
    player.isOnNotBreakedFloor = true;
    // With the start at 0 and the goal at -1000, a height of -250 fills a quarter. At -1200 the
    // ball is past the goal and the gauge stays at 1 instead of 1.2.
    for (float y : {0.0f, -250.0f, -1000.0f, -1200.0f}) {
        player.GetTransform().SetPosition({0, y, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(player.ProgressGauge->FillAmount(), std::min(-y / 1000.0f, 1.0f)) << y;
    }
}

TEST_F(RunControllerTest, FallReachesTheLimitThenPushesHarderForTheRestOfTheRun) {
    StartScene();
    StartRun();
    auto& player = Player();
    EXPECT_FLOAT_EQ(player.fallAcceralation, -96.2f);
    // Falling speeds are negative, so "at or past the limit" is a less-than-or-equal test.
    ASSERT_TRUE(RunUntil([&] { return player.ballRigidBody->GetVelocity().y <= player.maxspeed; }, 120));
    Frames(2);
    EXPECT_FLOAT_EQ(player.fallAcceralation, -190.0f);
    // Holding the ball brings its speed to zero. After the release it is slow again, and the push
    // must still be -190: the switch made at the limit isn't undone.
    player.isOnNotBreakedFloor = true;
    Frames(2);
    EXPECT_FLOAT_EQ(player.ballRigidBody->GetVelocity().y, 0.0f);
    player.isOnNotBreakedFloor = false;
    Frames(10);
    EXPECT_FLOAT_EQ(player.fallAcceralation, -190.0f);
}

TEST_F(RunControllerTest, NothingFallsBeforeTheRun) {
    StartScene();
    Frames(30);
    EXPECT_FLOAT_EQ(Player().GetTransform().GetPosition().y, 0.0f);
}

TEST_F(RunControllerTest, LevelChoosesTheStage) {
    StartScene(13);
    EXPECT_EQ(Player().currentStage->GetName(), "Stage_13");

    // Stage_1 to Stage_13. Level 13 still maps to its own stage; the levels tried below lie beyond
    // that and may land on any of the thirteen.
    const std::regex anyStage("Stage_([1-9]|1[0-3])");
    for (int level : {14, 15, 40}) {
        std::set<std::string> drawn;
        Profile().SetLevelCount(level);
        for (int load = 0; load < 12; ++load) {
            ASSERT_TRUE(engine::LoadSceneNow(*world, "MainScene"));
            Frames(1);
            const std::string name = Player().currentStage->GetName();
            EXPECT_TRUE(std::regex_match(name, anyStage)) << name;
            drawn.insert(name);
        }
        // One repeated name in twelve loads would mean the stage is fixed by the level. If the
        // thirteen stages are drawn evenly, twelve equal draws in a row have a chance of 1 in 13
        // to the 11th power.
        EXPECT_GT(drawn.size(), 1u) << "level " << level << " draws anew on each load";
    }
}

TEST_F(RunControllerTest, StartingSlotsFollowThePowerLevel) {
    struct Case {
        int power;
        int shown;
    };
    // Saved levels below 1 or beyond the table load as the nearest level there is.
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{18, 18}, Case{25, 18}, Case{2147483647, 18}}) {
        SCOPED_TRACE(c.power);
        FreshWorld();
        StartScene(EMPTY_STAGE, c.power);
        EXPECT_EQ(ShownSlots(), c.shown);
        EXPECT_EQ(Count(), c.shown);
        // The count alone would accept gaps. This checks that the shown slots are the first ones,
        // without a hole.
        for (int i = 0; i < c.shown; ++i) EXPECT_TRUE(Player().InitialHuman[i]->IsActiveSelf()) << "slot " << i + 1;
    }
}

TEST_F(RunControllerTest, PowerUpgradeShowsTheNewSlotWithItsEffectAndTheRunCountsIt) {
    StartScene(EMPTY_STAGE, 3);
    // At power 3 the fourth slot, index 3, is still hidden, so the search has to include inactive
    // objects.
    auto* effect = Player().InitialHuman[3]->GetComponentInChildren<engine::ParticleEffect>(true);
    ASSERT_NE(effect, nullptr);
    Profile().SetLevelPower(4);
    // The saved level has to change first, since the slots are shown according to it. The count is
    // checked after StartRun, which takes in the new human.
    Player().ShowInitialFallHumans();
    EXPECT_EQ(ShownSlots(), 4);
    EXPECT_TRUE(effect->IsPlaying());
    StartRun();
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(Player().CountText->text, "4");
}

TEST_F(RunControllerTest, NoStartingHumanLosesTheRunAtOnce) {
    StartScene(EMPTY_STAGE, 1);
    // The lone starting human is hidden behind the controller's back, so the run begins with a
    // count of zero and ends in a loss on the spot.
    Player().InitialHuman[0]->SetActive(false);
    Tap();
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_TRUE(AppUtil::IS_GAMEOVER);
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
}
