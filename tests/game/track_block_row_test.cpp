/*
 * Builds a small track and checks how rows of blocks, base lines and checkpoints are laid out,
 * filled, hidden and used again. The fixture makes the templates, the first base line and the
 * floor manager; Start adds the block-row manager, which builds two sections of 34 rows, and
 * BuildUpTo adds more. Rows come from a pool, take hit points from a grid and hang under their
 * section's base line, so what the floor manager hides or deletes decides which rows later
 * sections get. Stored values and the grid must be in place before Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/MeshRenderer.h"
#include "game/GameComponents.h"
#include "game/manager/BlockManager.h"
#include "game/manager/BlockRowManager.h"
#include "game/manager/FloorManager.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/ObjectPool.h"
#include "tests/game/GameFixture.h"

using Vantrel::Manager::BlockManager;
using Vantrel::Manager::BlockRowManager;
using Vantrel::Manager::FloorManager;

// A track like the scene's: base line 1, a floor manager that starts first, inactive
// templates of a base line and a row of seven blocks, and the block-row manager.
class BlockRowTest : public GameFixture {
protected:
    // The sink is set before the track is built, so logLines also holds what is logged during
    // building and Start.
    BlockRowTest() {
        Vantrel::RegisterGameComponents();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { logLines.emplace_back(line); });
        BuildTrack();
    }
    // The sink captures this, so it is cleared while logLines still exists.
    ~BlockRowTest() override { engine::Log::SetSink(nullptr); }

    // A fresh world for the next case of a table.
    void Rebuild() {
        // Neither manager nor logLines is reset here: Start has to run again before manager is
        // used, and log lines add up over the cases.
        FreshWorld();
        BuildTrack();
    }

    void BuildTrack() {
        engine::SceneObject& templates = world->CreateObject("Templates");
        // With an inactive parent the templates do not count as part of the track, though they
        // carry the same tags as the real base lines and rows.
        templates.SetActive(false);
        engine::SceneObject& baseTemplate = world->CreateObject("base_line", &templates.GetTransform());
        baseTemplate.SetTag("base");
        rowTemplate = &world->CreateObject("block_row", &templates.GetTransform());
        rowTemplate->SetTag("block_row");
        // Names count from 1, but the blocks are later reached by child index from 0, so they must
        // be created in column order.
        for (int col = 1; col <= BlockRowManager::COL_COUNT; ++col)
            world->CreateObject("block_" + std::to_string(col), &rowTemplate->GetTransform())
                .AddComponent<BlockManager>();
        world->CreateObject("base_line_1").SetTag("base");
        floor = &world->CreateObject("FloorManager").AddComponent<FloorManager>();
        floor->baseLine = &baseTemplate;
    }

    // Adds the block-row manager to the track and returns it after one frame, when the first two
    // sections stand. An empty grid is the default and stands for a level without settings.
    BlockRowManager& Start(BlockRowManager::HpGrid grid = {}) {
        engine::SceneObject& host = world->CreateObject("BlockRowManager", nullptr, true);
        host.AddComponent<Vantrel::Util::ObjectPool>();
        manager = &host.AddComponent<BlockRowManager>();
        manager->floorManager = floor;
        manager->blockRow = rowTemplate;
        manager->hpGrid = std::move(grid);
        // The pool, floor manager, template and grid are all assigned before this call, so the
        // manager finds them when it wakes.
        world->Awaken(host);
        Frames(1);
        return *manager;
    }

    // Base lines for every section up to `section`, then the sections after the first two.
    void BuildUpTo(int section) {
        // The base lines come first because each new row is hung under one. The count passed on
        // leaves out the two sections from Start: BuildUpTo(4) creates two more, giving 4 * 34 =
        // 136 rows. A second call would add its sections on top of those of the first.
        floor->createBase(section);
        manager->CreateSection(section - 2);
    }

    // Counts from 0, while object names and BlockManager::Row count from 1, so Row(0) is
    // block_row1. The row must still exist, because its handle is dereferenced.
    engine::SceneObject& Row(int row) const { return *manager->BlockRows().at(static_cast<std::size_t>(row)).Get(); }
    engine::SceneObject& Block(int row, int col) const {
        return Row(row).GetTransform().GetChildren().at(static_cast<std::size_t>(col))->GetSceneObject();
    }
    // Counts lines that contain the text, each once, since the fixture was made or logLines was
    // last cleared.
    int LogCount(std::string_view part) const {
        return static_cast<int>(
            std::ranges::count_if(logLines, [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Looks only at direct children and gives the material's path, so a placed checkpoint can be
    // compared with the asset it was made from.
    static std::string PlateMaterial(const engine::SceneObject& checkpoint) {
        for (const engine::Transform* child : checkpoint.GetTransform().GetChildren())
            if (child->GetSceneObject().GetName() == "floor_plate")
                return child->GetSceneObject().GetComponent<engine::MeshRenderer>()->material->path;
        return "";
    }

    engine::SceneObject* rowTemplate;
    FloorManager* floor;
    // Null until Start has run.
    BlockRowManager* manager = nullptr;
    std::vector<std::string> logLines;
};

// Every cell 1 except where a test says otherwise.
BlockRowManager::HpGrid OnesGrid() {
    // One full pass of the grid, 680 rows, so tests may write to any index up to grid[679].
    return BlockRowManager::HpGrid(BlockRowManager::ONE_LOOP_ROW,
                                   std::vector<std::int32_t>(BlockRowManager::COL_COUNT, 1));
}

TEST_F(BlockRowTest, StartBuildsTwoSectionsOnBaseLinesOneAndTwo) {
    Start();
    EXPECT_EQ(floor->BaseLineNum(), 3);
    ASSERT_NE(engine::Find("base_line_2"), nullptr);
    EXPECT_FLOAT_EQ(engine::Find("base_line_3")->GetTransform().GetPosition().z, 200.0f);
    ASSERT_EQ(manager->BlockRows().size(), 68u);
    // This is the number the next checkpoint will get, not how many stand: after two sections it
    // is 3.
    EXPECT_EQ(manager->CheckPointCount, 3);
    struct Case {
        int row;
        const char* baseLine;
    };
    // The first and last row of both sections, where an error of one in the section length of 34
    // would show.
    for (const Case& c :
         {Case{0, "base_line_1"}, Case{33, "base_line_1"}, Case{34, "base_line_2"}, Case{67, "base_line_2"}}) {
        SCOPED_TRACE(c.row);
        const engine::SceneObject& row = Row(c.row);
        EXPECT_EQ(row.GetName(), "block_row" + std::to_string(c.row + 1));
        EXPECT_EQ(row.GetTag(), "block_row");
        EXPECT_TRUE(row.IsActiveInHierarchy());
        EXPECT_EQ(row.GetTransform().GetParent()->GetSceneObject().GetName(), c.baseLine);
        const glm::vec3 position = row.GetTransform().GetPosition();
        // Rows are 2 apart from 8 on, across the section border too: row 33 is at 74, row 34 at 76
        // and row 67 at 142.
        EXPECT_FLOAT_EQ(position.z, 8.0f + 2.0f * static_cast<float>(c.row));
        EXPECT_FLOAT_EQ(position.x, 0.0f);
        EXPECT_FLOAT_EQ(position.y, 0.0f);
    }
}

TEST_F(BlockRowTest, ACheckpointEndsEachSectionAndIsNamedAfterIt) {
    // These lists are static and outlive a world, so they are filled with stale values here to
    // prove that Start replaces them instead of adding to them.
    BlockRowManager::checkpointPosZ = {1.0f, 2.0f, 3.0f};
    BlockRowManager::newCheckpointPosZ = {4.0f};
    Start();
    const engine::SceneObject* first = engine::Find("checkpoint_1");
    const engine::SceneObject* second = engine::Find("checkpoint_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A checkpoint is not a child of its base line, so it would not go with it by itself;
    // deleteBase has to remove it as well.
    EXPECT_EQ(first->GetTransform().GetParent(), nullptr);
    // The same z as the last row of the section: 8 + 2 * 33 = 74, and 8 + 2 * 67 = 142 for the
    // second.
    EXPECT_FLOAT_EQ(first->GetTransform().GetPosition().z, 74.0f);
    EXPECT_FLOAT_EQ(second->GetTransform().GetPosition().z, 142.0f);
    EXPECT_EQ(engine::Find("checkpoint_3"), nullptr);
    EXPECT_EQ(BlockRowManager::checkpointPosZ, (std::vector<float>{74.0f, 142.0f}));
    EXPECT_EQ(BlockRowManager::newCheckpointPosZ, (std::vector<float>{74.0f, 142.0f}));
}

TEST_F(BlockRowTest, OnlyCheckpointsFromTheGoalOnAreNew) {
    struct Case {
        int goal;
        std::vector<float> newZ;
    };
    // With goal 2 the checkpoint at 74 is left out and the one at 142 is new. Goal 3 lies beyond
    // the two sections built, so the list stays empty.
    const Case cases[] = {{1, {74.0f, 142.0f}}, {2, {142.0f}}, {3, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        Rebuild();
        // Stored after Rebuild and before Start, since the new positions are worked out while the
        // sections are built.
        EncryptedPlayerPrefs::SaveInt("GOAL_CHECKPOINT", c.goal);
        Start();
        EXPECT_EQ(BlockRowManager::checkpointPosZ, (std::vector<float>{74.0f, 142.0f}));
        EXPECT_EQ(BlockRowManager::newCheckpointPosZ, c.newZ);
    }
}

TEST_F(BlockRowTest, WithoutAGridEveryBlockIsEmptyAndThatIsLoggedOnce) {
    Start();
    for (int row = 0; row < 68; ++row)
        for (int col = 0; col < BlockRowManager::COL_COUNT; ++col)
            ASSERT_FALSE(Block(row, col).IsActiveSelf()) << row << "," << col;
    // One report for the missing grid, not one for each of the 68 * 7 = 476 empty cells.
    EXPECT_EQ(LogCount("no block settings grid"), 1);
    EXPECT_EQ(LogCount("block grid has no value"), 0);
    // A missing grid does not keep the game from becoming ready.
    EXPECT_TRUE(AppUtil::GAME_IS_READY);
    EXPECT_FALSE(AppUtil::IS_PLAYING);
}

TEST_F(BlockRowTest, GridCellsGiveHitPointsRowAndColumnAndZeroMeansNoBlock) {
    BlockRowManager::HpGrid grid = OnesGrid();
    // Gives values 0 to 4 that shift by two from row to row, so swapped rows or columns would
    // show. Row 0, column 3 gets 3; row 1, column 3 gets 10 % 5 = 0 and so has no block.
    for (int row = 0; row < 68; ++row)
        for (int col = 0; col < BlockRowManager::COL_COUNT; ++col) grid[row][col] = (row * 7 + col) % 5;
    Start(grid);
    for (int row = 0; row < 68; ++row) {
        for (int col = 0; col < BlockRowManager::COL_COUNT; ++col) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
            const engine::SceneObject& object = Block(row, col);
            const int v = grid[row][col];
            ASSERT_EQ(object.IsActiveSelf(), v != 0);
            if (v == 0) continue;
            const auto* block = object.GetComponent<BlockManager>();
            EXPECT_EQ(block->BlockHp(), v);
            EXPECT_EQ(block->Row(), row + 1);
            EXPECT_EQ(block->Col(), col + 1);
        }
    }
    EXPECT_EQ(LogCount("grid"), 0);
}

TEST_F(BlockRowTest, EachFurtherPassOfTheGridAdds78HitPointsToEveryBlock) {
    BlockRowManager::HpGrid grid = OnesGrid();
    // Row 0 comes round again as rows 680 and 1360. Its first cell gives 5, then 5 + 78 = 83, then
    // 5 + 156 = 161, while the zero beside it stays empty and gains nothing.
    grid[0] = {5, 0, 1, 2, 3, 4, 6};
    grid[679][0] = 9;
    Start(grid);
    // 41 sections make 1394 rows, enough to reach row 1361 in the third pass.
    BuildUpTo(41);
    struct Case {
        int row;
        int col;
        int hp;  // 0: no block
    };
    const Case cases[] = {
        {0, 0, 5},    {0, 1, 0},     {679, 0, 9},    {680, 0, 83}, {680, 1, 0},
        {680, 6, 84}, {1359, 0, 87}, {1360, 0, 161}, {1360, 1, 0}, {1361, 3, 157},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        const engine::SceneObject& object = Block(c.row, c.col);
        ASSERT_EQ(object.IsActiveSelf(), c.hp != 0);
        if (c.hp == 0) continue;
        EXPECT_EQ(object.GetComponent<BlockManager>()->BlockHp(), c.hp);
        EXPECT_EQ(object.GetComponent<BlockManager>()->Row(), c.row + 1);
    }
    EXPECT_EQ(manager->LoopCount(), 3);
}

TEST_F(BlockRowTest, RowIndexesWrapEvery680RowsAndCountThePasses) {
    Start();
    struct Case {
        int row;
        int index;
        int loopCount;
    };
    // In this order: rows below 680 leave the pass count as it was.
    const Case cases[] = {{0, 0, 1}, {679, 679, 1}, {680, 0, 2}, {1359, 679, 2}, {1360, 0, 3}, {5, 5, 3}, {2047, 7, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The call does more than look up: from row 680 on it also sets the pass count. Row 2047
        // gives 2047 - 3 * 680 = 7 in pass 4, whereas row 5 after row 1360 leaves the count at 3.
        EXPECT_EQ(manager->GetHpArrayIndex(c.row), c.index);
        EXPECT_EQ(manager->LoopCount(), c.loopCount);
    }
}

TEST_F(BlockRowTest, TheSevenDesignsRepeatFourTimesThenDesignTwoStays) {
    Start();
    BuildUpTo(31);
    auto& assets = world->GetSystem<engine::AssetCache>();
    struct Case {
        int checkpoint;
        int design;
    };
    // Four rounds of seven cover checkpoints 1 to 28, so 15 is design 1 again; from 29 on it is
    // design 2.
    const Case cases[] = {{1, 1}, {7, 7}, {8, 1}, {14, 7}, {15, 1}, {21, 7}, {22, 1}, {28, 7}, {29, 2}, {31, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        const engine::SceneObject* checkpoint = engine::Find("checkpoint_" + std::to_string(c.checkpoint));
        ASSERT_NE(checkpoint, nullptr);
        const auto* design = assets.Get("Areas/checkpoint_" + std::to_string(c.design));
        ASSERT_NE(design, nullptr);
        // The plate's material tells the designs apart, because the assets all share the root name
        // "checkpoint" and the placed object is renamed by its number.
        EXPECT_EQ(PlateMaterial(*checkpoint), PlateMaterial(*design->roots.front()));
        EXPECT_FLOAT_EQ(checkpoint->GetTransform().GetPosition().z, 68.0f * static_cast<float>(c.checkpoint) + 6.0f);
    }
    EXPECT_EQ(BlockRowManager::checkpointPosZ.size(), 31u);
}

TEST_F(BlockRowTest, EveryCheckpointDesignHasThePartsThatGetColoured) {
    for (int design = 1; design <= 7; ++design) {
        SCOPED_TRACE(design);
        engine::SceneObject* checkpoint = engine::Instantiate("Areas/checkpoint_" + std::to_string(design));
        ASSERT_NE(checkpoint, nullptr);
        EXPECT_EQ(checkpoint->GetName(), "checkpoint");
        // SetChecpointColor changes the materials of these three, so each must be a direct child
        // with a renderer of its own.
        for (const char* part : {"floor_plate", "BackgroundLeft", "BackgroundRight"}) {
            const auto& children = checkpoint->GetTransform().GetChildren();
            const auto found = std::ranges::find_if(
                children, [&](const engine::Transform* t) { return t->GetSceneObject().GetName() == part; });
            ASSERT_NE(found, children.end()) << part;
            EXPECT_NE((*found)->GetSceneObject().GetComponent<engine::MeshRenderer>(), nullptr) << part;
        }
    }
}

TEST_F(BlockRowTest, ThePoolGrowsPastItsFirst102Rows) {
    Start();
    // Three sections' worth of rows: 68 are in use after Start and 34 are spare. Section 3 takes
    // the spare ones, and section 4 makes the pool grow by 34.
    EXPECT_EQ(manager->GetComponent<Vantrel::Util::ObjectPool>()->Objects().size(), 102u);
    BuildUpTo(4);
    ASSERT_EQ(manager->BlockRows().size(), 136u);
    EXPECT_EQ(Row(101).GetName(), "block_row102");
    EXPECT_EQ(Row(102).GetName(), "block_row103");
    EXPECT_EQ(Row(135).GetName(), "block_row136");
    EXPECT_EQ(manager->GetComponent<Vantrel::Util::ObjectPool>()->Objects().size(), 136u);
    EXPECT_EQ(Row(102).GetTransform().GetParent()->GetSceneObject().GetName(), "base_line_4");
}

TEST_F(BlockRowTest, CreateSectionWithNoPositiveCountBuildsNothing) {
    Start();
    // Refused counts must leave no trace, so the valid call below still goes on with checkpoint 3.
    for (int count : {0, -1, -34}) {
        SCOPED_TRACE(count);
        manager->CreateSection(count);
        EXPECT_EQ(manager->BlockRows().size(), 68u);
        EXPECT_EQ(manager->CheckPointCount, 3);
        EXPECT_EQ(BlockRowManager::checkpointPosZ.size(), 2u);
        EXPECT_EQ(engine::Find("checkpoint_3"), nullptr);
    }
    manager->CreateSection(1);
    EXPECT_EQ(manager->BlockRows().size(), 102u);
    EXPECT_EQ(manager->CheckPointCount, 4);
    EXPECT_NE(engine::Find("checkpoint_3"), nullptr);
}

TEST_F(BlockRowTest, AHiddenRowIsTheFirstToBeUsedAgain) {
    Start();
    // Hides the foremost row but leaves its entry in BlockRows, so after reuse entries 0 and 68
    // refer to the same object.
    floor->deleteBlockRow();
    EXPECT_FALSE(Row(0).IsActiveSelf());
    BuildUpTo(3);
    engine::SceneObject& reused = Row(68);
    EXPECT_EQ(&reused, &Row(0));
    EXPECT_TRUE(reused.IsActiveSelf());
    EXPECT_EQ(reused.GetTransform().GetParent()->GetSceneObject().GetName(), "base_line_3");
    EXPECT_FLOAT_EQ(reused.GetTransform().GetPosition().z, 8.0f + 2.0f * 68.0f);
}

TEST_F(BlockRowTest, RowsDestroyedWithTheirBaseLineAreNeverHandedOutAgain) {
    Start();
    // Removal is checked only after a frame has passed. The list keeps its entries for the
    // destroyed rows, so new ones still begin at index 68.
    floor->deleteBase();  // base line 1, its 34 rows and checkpoint 1
    Frames(1);
    EXPECT_EQ(engine::Find("checkpoint_1"), nullptr);
    BuildUpTo(5);
    std::vector<std::string> names;
    for (int row = 68; row < 170; ++row) {
        ASSERT_NE(manager->BlockRows()[row].Get(), nullptr) << row;
        names.push_back(Row(row).GetName());
    }
    EXPECT_EQ(names.front(), "block_row69");
    // Sorting puts equal names side by side, so adjacent_find would reveal a row handed out twice.
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end());
}

TEST_F(BlockRowTest, CheckpointColoursStepThroughTwentyPairs) {
    Start();
    engine::SceneObject* checkpoint = engine::Find("checkpoint_1");
    auto material = [&](const char* part) {
        for (const engine::Transform* child : checkpoint->GetTransform().GetChildren())
            if (child->GetSceneObject().GetName() == part)
                return child->GetSceneObject().GetComponent<engine::MeshRenderer>()->material->path;
        return std::string();
    };
    // The first call after Start gives plate 2; after 20 comes 1 and then 2 again, 21 calls in
    // all.
    const int plates[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1, 2};
    for (int plate : plates) {
        SCOPED_TRACE(plate);
        EXPECT_EQ(manager->SetChecpointColor(checkpoint), checkpoint);
        EXPECT_EQ(material("floor_plate"), "Material/floors/floor_" + std::to_string(plate));
        // The sides run against the plate: plate 2 goes with side 19, 20 with 1, and 1 with 20.
        const std::string side = "Material/floors/floor_" + std::to_string(21 - plate);
        EXPECT_EQ(material("BackgroundLeft"), side);
        EXPECT_EQ(material("BackgroundRight"), side);
    }
    // A null checkpoint comes straight back and uses up no colour, so the number stays at 2.
    EXPECT_EQ(manager->SetChecpointColor(nullptr), nullptr);
    EXPECT_EQ(manager->FloorNum(), 2);
}

TEST_F(BlockRowTest, TheBestDistanceMarkerNeedsAStoredDistance) {
    struct Case {
        bool stored;
        int distance;
    };
    // A stored 0 counts the same as nothing stored, but a negative distance still gets its marker.
    const Case cases[] = {{false, 0}, {true, 0}, {true, 250}, {true, -40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Rebuild();
        if (c.stored) EncryptedPlayerPrefs::SaveInt("MAX_POSITION", c.distance);
        Start();
        const engine::SceneObject* marker = engine::Find("best_distance");
        ASSERT_EQ(marker != nullptr, c.distance != 0);
        if (marker) {
            const glm::vec3 position = marker->GetTransform().GetPosition();
            EXPECT_FLOAT_EQ(position.x, 0.0f);
            EXPECT_FLOAT_EQ(position.y, 0.5f);
            EXPECT_FLOAT_EQ(position.z, static_cast<float>(c.distance));
        }
    }
}

TEST_F(BlockRowTest, WithoutARowTemplateEachRowIsReportedAndCheckpointsStillStand) {
    // Cleared before Start, which hands the template to the manager.
    rowTemplate = nullptr;
    Start();
    EXPECT_TRUE(manager->BlockRows().empty());
    // Section 2 starts again from the first row that is missing: 34 + 68 attempts.
    EXPECT_EQ(LogCount("blockRow_instance = null"), 102);
    EXPECT_NE(engine::Find("checkpoint_1"), nullptr);
    EXPECT_NE(engine::Find("checkpoint_2"), nullptr);
}

TEST_F(BlockRowTest, HidingAndRemovingWithNothingLeftOnlyReports) {
    Start();
    for (int row = 0; row < 68; ++row) floor->deleteBlockRow();
    // The row template has this tag too, but it sits under an inactive parent and is not found.
    EXPECT_TRUE(engine::FindObjectsWithTag("block_row").empty());
    logLines.clear();
    floor->deleteBlockRow();
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_TRUE(engine::FindObjectsWithTag("block_row").empty());

    // One call for each of the three base lines that stand after Start.
    for (int k = 0; k < 3; ++k) floor->deleteBase();
    Frames(1);
    EXPECT_TRUE(engine::FindObjectsWithTag("base").empty());
    EXPECT_EQ(engine::Find("checkpoint_1"), nullptr);
    EXPECT_EQ(engine::Find("checkpoint_2"), nullptr);
    logLines.clear();
    floor->deleteBase();
    Frames(1);
    EXPECT_EQ(logLines.size(), 1u);
    // With no base line left, the call must not take other objects instead.
    EXPECT_NE(engine::Find("FloorManager"), nullptr);
    EXPECT_NE(engine::Find("BlockRowManager"), nullptr);
}
