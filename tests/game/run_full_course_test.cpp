#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/game/run_fixture.h"

using Vantrel::Manager::DialogId;
using Vantrel::Manager::MoneyManager;

// Whole runs on the fixture course (Stage_1): gates x2 | +10 | -5 at y -14, an end wall on the
// left at y -30, a gate floor of 4 at y -40, a chainsaw on the right at y -55, a coin in the
// middle at y -65, the goal at y -80 with bonus gates of 2, 3 and 6 below it, the goal's end at y -125.
class FullCourseTest : public RunFixture {
protected:
    static constexpr int COURSE = 1;
    static constexpr float GOAL_END_Y = -125.0f;

    void StartCourse(int power) {
        EncryptedPlayerPrefs::SaveString("PLAY_COUNT", "1");
        StartScene(COURSE, power);
        StartRun();
    }
    // Holds a touch that drags `pixels` sideways, until the player has fallen below `untilY`.
    void SteerUntil(float pixels, float untilY) {
        world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Began, {540, 900});
        Frames(1);
        world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Moved, {540 + pixels, 900});
        Frames(1);
        RunUntil([&] { return PlayerY() < untilY || AppUtil::IS_GAMEOVER; }, 600);
        world->GetSystem<engine::InputState>().Script(engine::TouchPhase::Ended, {540 + pixels, 900});
        Frames(1);
    }
    bool RunToTheResult() {
        return RunUntil([&] { return Dialogs().isCurrentDialogId(DialogId::ResultDialog); }, 2000);
    }
    float PlayerY() { return Player().GetTransform().GetPosition().y; }
};

TEST_F(FullCourseTest, BigCrowdReachesTheGoalsEndAndWins) {
    StartCourse(18);
    ASSERT_TRUE(RunUntil([] { return AppUtil::IS_GAMEOVER; }));
    EXPECT_TRUE(AppUtil::IS_PLAYER_WON);
    EXPECT_GT(Count(), 0);
    EXPECT_LT(PlayerY(), GOAL_END_Y + 2.0f);
    EXPECT_EQ(Player().BreakedGoalGateCounteInLevel, 3);
    ASSERT_TRUE(RunToTheResult());
    EXPECT_EQ(Profile().LevelCount(), COURSE + 1);
    EXPECT_EQ(Profile().PlayCount(), 2);
    EXPECT_EQ(MoneyManager::blockDestroyMoney, 1);  // the coin in the middle
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FullCourseTest, SmallCrowdDyingInsideTheGoalAreaWins) {
    StartCourse(1);
    ASSERT_TRUE(RunUntil([] { return AppUtil::IS_GAMEOVER; }));
    EXPECT_TRUE(AppUtil::IS_PLAYER_WON);
    EXPECT_EQ(Count(), 0);
    EXPECT_GT(PlayerY(), GOAL_END_Y);
    EXPECT_LT(PlayerY(), Player().GoalPosY);
    ASSERT_TRUE(RunToTheResult());
    EXPECT_EQ(Profile().LevelCount(), COURSE + 1);
}

TEST_F(FullCourseTest, CrowdDyingBeforeTheGoalAreaLoses) {
    StartCourse(1);
    SteerUntil(80, -20);  // onto the -5 gate
    ASSERT_TRUE(RunUntil([] { return AppUtil::IS_GAMEOVER; }));
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
    EXPECT_EQ(Count(), 0);
    EXPECT_GT(PlayerY(), -20.0f);
    ASSERT_TRUE(RunToTheResult());
    EXPECT_EQ(Profile().LevelCount(), COURSE);
    EXPECT_EQ(Profile().PlayCount(), 2);
    EXPECT_EQ(MoneyManager::blockDestroyMoney, 0);
}

TEST_F(FullCourseTest, StrikingTheEndWallLoses) {
    StartCourse(1);
    SteerUntil(-100, -40);  // through the x2 gate into the wall
    ASSERT_TRUE(AppUtil::IS_GAMEOVER);
    EXPECT_FALSE(AppUtil::IS_PLAYER_WON);
    EXPECT_EQ(Count(), 2);
    EXPECT_NEAR(PlayerY(), -30.0f, 3.0f);
    ASSERT_TRUE(RunToTheResult());
    EXPECT_EQ(Profile().LevelCount(), COURSE);
}
