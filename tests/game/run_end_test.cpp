/*
 * Covers how a run ends: by reaching the goal's end, by hitting the end wall or by losing the
 * whole crowd. The fixture starts a run on an empty course, and the tests report contacts with
 * tagged objects to the player instead of letting the ball fall there. An end takes effect in two
 * stages: the AppUtil flags change at once, while the booking of level, plays and coins and the
 * result dialog come after a delay. The tests therefore check the flags first and count frames, 60
 * to the second, up to either side of that delay.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/game/run_fixture.h"

using engine::AnalyticsEvent;
using Vantrel::Manager::DialogId;
using Vantrel::Manager::MoneyManager;

class EndOfRunTest : public RunFixture {
protected:
    // Level 5 and play count 7 before the run; the run under way on an empty course.
    void SetUp() override {
        // The play count is saved before the scene loads. The level is changed after it, so the
        // run keeps its empty course while the booking starts from level 5.
        EncryptedPlayerPrefs::SaveString("PLAY_COUNT", "7");
        StartScene(EMPTY_STAGE, 3);
        StartRun();
        Profile().SetLevelCount(5);
    }
    // Creates a new object with the tag and reports the contact straight to the player, so the
    // outcome doesn't depend on the ball's position.
    void Reach(const std::string& tag) { TriggerBegin(Player(), ColliderOf(MakeTrigger(tag))); }
    bool ResultOpen() { return Dialogs().isCurrentDialogId(DialogId::ResultDialog); }
    // Leaves out the event sent when the run started. The value that remains in each event is 1
    // for a win and 0 for a loss.
    std::vector<AnalyticsEvent> Finished() {
        std::vector<AnalyticsEvent> finished;
        for (const auto& e : Analytics().events)
            if (e.kind == AnalyticsEvent::Kind::GameFinished) finished.push_back(e);
        return finished;
    }
    // Null once the run has ended: the camera is let go and no longer moves with a parent.
    engine::Transform* CameraParent() { return Player().MainCamera->GetTransform().GetParent(); }
};

TEST_F(EndOfRunTest, GoalAreaSlowsTheFallPullsTheCameraBackAndCountsAsWon) {
    auto& player = Player();
    // Off centre on purpose, so that the return to x = 0 can be seen.
    player.PlayerGameObject->GetTransform().SetLocalPosition({4, 0, 0});
    Reach("Goal");
    EXPECT_TRUE(AppUtil::IS_PLAYING);
    EXPECT_TRUE(AppUtil::IS_GOALED);
    EXPECT_TRUE(AppUtil::IS_PLAYER_WON);
    EXPECT_FLOAT_EQ(player.fallAcceralation, -30.0f);
    EXPECT_FLOAT_EQ(player.maxspeed, -22.0f);
    Frames(151);  // past 2.5 s
    EXPECT_FLOAT_EQ(player.MainCamera->fieldOfView, 75.0f);
    EXPECT_FLOAT_EQ(player.cameraAdjuster, 5.0f);
    EXPECT_FLOAT_EQ(player.PlayerGameObject->GetTransform().GetPosition().x, 0.0f);
    const glm::vec3 euler = player.MainCamera->GetTransform().GetEulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    // This is -10 degrees, read back in the range 0 to 360.
    EXPECT_NEAR(euler.y, 350.0f, 1e-3f);
    EXPECT_FALSE(AppUtil::IS_GAMEOVER);
}

TEST_F(EndOfRunTest, GoalAreaKeepsItsGentlePushOnceTheBallFallsAtTheLimit) {
    auto& player = Player();
    Reach("Goal");
    // Already beyond the goal area's limit of -22. During the normal fall, reaching the limit
    // raises the push to -190; here it must stay at -30.
    player.ballRigidBody->SetVelocity({0.0f, -22.8f, 0.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(player.fallAcceralation, -30.0f);
    player.isOnNotBreakedFloor = true;  // a bonus gate holds the ball
    Frames(2);
    player.isOnNotBreakedFloor = false;
    Frames(10);
    EXPECT_GT(player.ballRigidBody->GetVelocity().y, -10.0f);  // the ball gathers speed slowly
    EXPECT_FLOAT_EQ(player.fallAcceralation, -30.0f);
}

TEST_F(EndOfRunTest, SteeringStopsInTheGoalArea) {
    Reach("Goal");
    world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Began, {500, 900});
    Frames(1);
    // The same drag of 100 would steer by 5 during the run, well outside the range allowed below.
    world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Moved, {600, 900});
    Frames(1);
    EXPECT_GT(Player().PlayerGameObject->GetTransform().GetLocalPosition().x, -1.0f);
    EXPECT_LT(Player().PlayerGameObject->GetTransform().GetLocalPosition().x, 1.0f);
}

TEST_F(EndOfRunTest, WinBooksTheLevelPlayAndCoinsThenOpensTheResultAfterTwoSeconds) {
    Player().CorrectedCoinInLevel = 3;
    Reach("Goal");
    Reach("GoalEnd");
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_TRUE(AppUtil::IS_GAMEOVER);
    EXPECT_EQ(CameraParent(), nullptr);
    // 119 frames are 1.98 s and two more make 2.02 s, so the checks sit on both sides of the
    // delay. At the first one the level is still 5: nothing is booked ahead of the dialog.
    Frames(119);
    EXPECT_FALSE(ResultOpen());
    EXPECT_EQ(Profile().LevelCount(), 5);
    Frames(2);
    EXPECT_TRUE(ResultOpen());
    EXPECT_EQ(Profile().LevelCount(), 6);
    EXPECT_EQ(Profile().PlayCount(), 8);
    EXPECT_EQ(MoneyManager::blockDestroyMoney, 3);
    EXPECT_EQ(Finished(), (std::vector<AnalyticsEvent>{{AnalyticsEvent::Kind::GameFinished, 1}}));
    // Reads the saved value too, so a level raised in memory but not stored would fail.
    EXPECT_EQ(EncryptedPlayerPrefs::LoadInt("LEVEL_COUNT", 0), 6);
}

TEST_F(EndOfRunTest, LossBooksOnlyThePlayAndOpensTheResultAfterOneSecond) {
    Player().CorrectedCoinInLevel = 3;
    Reach("EndWall");
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_TRUE(AppUtil::IS_GAMEOVER);
    EXPECT_EQ(CameraParent(), nullptr);
    // 0.98 s, then 1.02 s after the next two frames. The three coins picked up are lost with the
    // run, so the money stays at 0, while the play count still goes from 7 to 8.
    Frames(59);
    EXPECT_FALSE(ResultOpen());
    Frames(2);
    EXPECT_TRUE(ResultOpen());
    EXPECT_EQ(Profile().LevelCount(), 5);
    EXPECT_EQ(Profile().PlayCount(), 8);
    EXPECT_EQ(MoneyManager::blockDestroyMoney, 0);
    EXPECT_EQ(Finished(), (std::vector<AnalyticsEvent>{{AnalyticsEvent::Kind::GameFinished, 0}}));
}

TEST_F(EndOfRunTest, ResultDialogIsDrawnInFrontOfTheMainCamera) {
    Reach("GoalEnd");
    // Just past the two seconds a win waits, so the dialog exists when its canvas is looked up.
    Frames(121);
    auto* canvas = Dialogs().GetDialog(DialogId::ResultDialog)->GetComponentInChildren<engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera.Get(), Player().MainCamera.Get());
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 20.0f);
}

TEST_F(EndOfRunTest, GoalEndOrGoalBlockWinWithoutTheGoalArea) {
    Reach("GoalEnd");
    EXPECT_TRUE(AppUtil::IS_GOALED);
    EXPECT_TRUE(AppUtil::IS_PLAYER_WON);
}

TEST_F(EndOfRunTest, GoalBlockCollisionWins) {
    engine::SceneObject& block = MakeTrigger("GoalBlock");
    // A goal block is met as a solid collision, not as a trigger, so this goes through a different
    // callback from Reach.
    engine::Collision collision{&ColliderOf(block), &block};
    static_cast<engine::Component&>(Player()).OnCollisionBegin(collision);
    EXPECT_TRUE(AppUtil::IS_GAMEOVER);
    EXPECT_TRUE(AppUtil::IS_PLAYER_WON);
}

TEST_F(EndOfRunTest, EndWallAfterTheGoalAreaLoses) {
    Reach("Goal");
    // The goal area has already set both flags. Hitting the wall has to take them back, or the
    // loss would be booked as a win.
    Reach("EndWall");
    EXPECT_FALSE(AppUtil::IS_GOALED);
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
    Frames(61);
    EXPECT_EQ(Profile().LevelCount(), 5);
}

TEST_F(EndOfRunTest, OnlyOneEndPerRun) {
    Reach("EndWall");
    Reach("GoalEnd");
    Reach("EndWall");
    // Over three seconds, enough for both the loss and the win delay, so a second booking would
    // have shown up by now.
    Frames(200);
    EXPECT_EQ(Finished().size(), 1u);
    EXPECT_EQ(Profile().PlayCount(), 8);
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
}

TEST_F(EndOfRunTest, CrowdDyingInsideTheGoalAreaWinsAndTheBallKeepsMoving) {
    Reach("Goal");
    Frames(30);
    // Empties the count without touching the humans. The player notices on the next frame and ends
    // the run by itself.
    Profile().SetCurrentOwnDiskCount(0);
    Frames(1);
    EXPECT_TRUE(AppUtil::IS_GAMEOVER);
    EXPECT_TRUE(AppUtil::IS_PLAYER_WON);
    EXPECT_LT(Player().ballRigidBody->GetVelocity().y, -1.0f);
}

TEST_F(EndOfRunTest, CrowdDyingBeforeTheGoalAreaLosesAndStopsTheBall) {
    // Half a second of falling gives the ball some speed, so the zero below means it was stopped
    // and not that it had yet to move.
    Frames(30);
    Profile().SetCurrentOwnDiskCount(0);
    Frames(1);
    EXPECT_TRUE(AppUtil::IS_GAMEOVER);
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
    EXPECT_FLOAT_EQ(Player().ballRigidBody->GetVelocity().y, 0.0f);
}

TEST_F(EndOfRunTest, AfterTheEndNothingMovesTheCameraOrTheBall) {
    Reach("EndWall");
    // Both values are read right after the end, with no frame in between, so even a single late
    // update would show.
    const glm::vec3 camera = Player().MainCamera->GetTransform().GetPosition();
    const float vy = Player().ballRigidBody->GetVelocity().y;
    Frames(30);
    EXPECT_EQ(Player().MainCamera->GetTransform().GetPosition(), camera);
    EXPECT_FLOAT_EQ(Player().ballRigidBody->GetVelocity().y, vy);  // no more pushes
}
