/*
 * Starts course 1 with three humans and checks for no errors, the full crowd and TopDialog.
 */
#include <gtest/gtest.h>

#include "tests/game/run_fixture.h"

using RunSceneTest = RunFixture;

TEST_F(RunSceneTest, MainSceneStartsWithoutErrors) {
    StartScene(1, 3);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(Dialogs().isCurrentDialogId(Vantrel::Manager::DialogId::TopDialog));
}
