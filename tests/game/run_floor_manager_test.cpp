/*
 * Drives FloorManager through its public calls in worlds where each test creates the objects it
 * needs, with no scene loaded. A test sets up base lines, checkpoints or block rows, lets
 * StartFloorManager run the manager's start in one frame, then calls createBase, deleteBase or
 * deleteBlockRow and looks at what is left in the world. The manager finds objects by tag and by
 * the number in their names, so both are part of the set-up. Lines and checkpoints are destroyed,
 * which the tests check after one more frame, while block rows are only hidden and can come back.
 */
#include <gtest/gtest.h>

#include "game/manager/FloorManager.h"
#include "tests/game/run_fixture.h"

using Vantrel::Manager::DialogId;
using Vantrel::Manager::FloorManager;

class FloorManagerTest : public RunFixture {
protected:
    // The dialog manager has to be there before the floor manager starts, because that start opens
    // the home screen through it.
    FloorManagerTest() { world->CreateObject("DialogManager").AddComponent<Vantrel::Manager::DialogManager>(); }

    // A base line template kept out of sight under an inactive holder, as a scene keeps it.
    engine::SceneObject& MakeTemplate() {
        engine::SceneObject& holder = world->CreateObject("Templates");
        holder.SetActive(false);
        engine::SceneObject& line = world->CreateObject("base_line", &holder.GetTransform());
        // Lines made from the template carry this tag too. The inactive holder keeps the template
        // itself out of the count.
        line.SetTag("base");
        return line;
    }
    engine::SceneObject& MakeBaseLine(const std::string& name) {
        engine::SceneObject& line = world->CreateObject(name);
        line.SetTag("base");
        return line;
    }
    FloorManager& StartFloorManager(engine::SceneObject* baseLine) {
        auto& manager = world->CreateObject("FloorManager").AddComponent<FloorManager>();
        // Set before the frame below, in which the manager starts.
        manager.baseLine = baseLine;
        Frames(1);
        return manager;
    }
};

TEST_F(FloorManagerTest, StartOpensTheHomeScreenAndMarksTheGameReady) {
    // Both flags begin with the wrong value, so finding them false proves that the start cleared
    // them.
    AppUtil::IS_PLAYING = AppUtil::IS_GAMEOVER = true;
    StartFloorManager(nullptr);
    ASSERT_EQ(Dialogs().GetDialogCount(), 1);
    EXPECT_EQ(Dialogs().GetCurrentDialogId(), DialogId::TopDialog);
    EXPECT_FALSE(AppUtil::IS_PLAYING);
    EXPECT_FALSE(AppUtil::IS_GAMEOVER);
    EXPECT_TRUE(AppUtil::GAME_IS_READY);
}

TEST_F(FloorManagerTest, CreateBaseAppendsAfterTheCountedLines) {
    engine::SceneObject& line = MakeTemplate();
    MakeBaseLine("base_line_1");
    FloorManager& manager = StartFloorManager(&line);
    // One line is counted, so the new ones are numbers 2 and 3. Line n lies at z = 100 * (n - 1),
    // which puts them at 100 and 200.
    manager.createBase(2);
    EXPECT_EQ(manager.BaseLineNum(), 3);
    const char* names[] = {"base_line_1", "base_line_2", "base_line_3"};
    for (int k = 0; k < 3; ++k) {
        engine::SceneObject* found = world->Find(names[k]);
        ASSERT_NE(found, nullptr) << names[k];
        EXPECT_FLOAT_EQ(found->GetTransform().GetPosition().z, 100.0f * k);
        EXPECT_TRUE(found->CompareTag("base"));
    }
    EXPECT_EQ(manager.getBase0num(), 1);
}

TEST_F(FloorManagerTest, CreateBaseWithNoneCountedAddsOnlyLineTwo) {
    FloorManager& manager = StartFloorManager(&MakeTemplate());
    manager.createBase(2);
    EXPECT_EQ(manager.BaseLineNum(), 1);
    ASSERT_NE(world->Find("base_line_2"), nullptr);
    EXPECT_FLOAT_EQ(world->Find("base_line_2")->GetTransform().GetPosition().z, 100.0f);
    EXPECT_EQ(world->Find("base_line_3"), nullptr);
}

TEST_F(FloorManagerTest, GetBase0numIsZeroWithoutBaseLines) {
    FloorManager& manager = StartFloorManager(nullptr);
    EXPECT_EQ(manager.getBase0num(), 0);
}

TEST_F(FloorManagerTest, DeleteBaseDestroysLinesAndCheckpointsInNameOrder) {
    FloorManager& manager = StartFloorManager(nullptr);
    // A Ref turns false once its object is destroyed, so the checks after the frame never touch a
    // dead object.
    engine::Ref<engine::SceneObject> line1 = &MakeBaseLine("base_line_1");
    engine::Ref<engine::SceneObject> line2 = &MakeBaseLine("base_line_2");
    engine::Ref<engine::SceneObject> checkpoint1 = &world->CreateObject("checkpoint_1");
    manager.deleteBase();
    Frames(1);
    EXPECT_FALSE(line1);
    EXPECT_FALSE(checkpoint1);
    EXPECT_TRUE(line2);
    EXPECT_EQ(manager.getBase0num(), 2);
}

TEST_F(FloorManagerTest, DeleteBaseWithNothingToDeleteKeepsItsTurn) {
    FloorManager& manager = StartFloorManager(nullptr);
    // Nothing carries number 1 yet. If this call used up the turn, the next one would look for
    // number 2 and leave both objects alive.
    manager.deleteBase();
    engine::Ref<engine::SceneObject> line1 = &MakeBaseLine("base_line_1");
    engine::Ref<engine::SceneObject> checkpoint1 = &world->CreateObject("checkpoint_1");
    manager.deleteBase();
    Frames(1);
    EXPECT_FALSE(line1);
    EXPECT_FALSE(checkpoint1);
}

TEST_F(FloorManagerTest, DeleteBlockRowHidesRowsInTurnAndWraps) {
    FloorManager& manager = StartFloorManager(nullptr);
    std::vector<engine::SceneObject*> rows;
    for (int n = 1; n <= 2; ++n) {
        rows.push_back(&world->CreateObject("block_row" + std::to_string(n)));
        rows.back()->SetTag("block_row");
    }
    manager.deleteBlockRow();
    manager.deleteBlockRow();
    EXPECT_FALSE(rows[0]->IsActiveSelf());
    EXPECT_FALSE(rows[1]->IsActiveSelf());
    rows[0]->SetActive(true);  // back from the pool
    manager.deleteBlockRow();  // no row 3: wraps to row 1
    EXPECT_FALSE(rows[0]->IsActiveSelf());
}
