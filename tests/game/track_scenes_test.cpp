/*
 * Loads three scenes through the engine's own loader and checks what their components have set up
 * after a frame or two. The fixture registers the component types and gathers logged errors in a
 * list, so a scene that loads but complains about something unexpected still fails its test. After
 * the load the tests step frames to let the components start, then find objects by name, tag or
 * type and compare their state with fixed numbers or with the scene's own data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoading.h"
#include "engine/ui/TextGraphic.h"
#include "game/GameComponents.h"
#include "game/controller/BlockHeat.h"
#include "game/manager/BlockManager.h"
#include "game/manager/BlockRowManager.h"
#include "game/manager/TimeManager.h"
#include "game/ui/Showroom.h"
#include "tests/game/GameFixture.h"

using Vantrel::Manager::BlockRowManager;

// The shipped scenes, loaded as the program loads them.
class TrackScenesTest : public GameFixture {
protected:
    TrackScenesTest() {
        Vantrel::RegisterGameComponents();
        engine::Log::SetEnabled(true);
        // The sink captures this fixture and is handed a view of the line, so the list stores its
        // own copy of the text.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    // The log outlives the fixture. A sink left in place would write to a destroyed list when a
    // later test logs an error.
    ~TrackScenesTest() override { engine::Log::SetSink(nullptr); }

    std::vector<std::string> errors;
};

TEST_F(TrackScenesTest, TheTrackSceneBuildsTwoSectionsAndShowsTheFullTime) {
    ASSERT_TRUE(engine::LoadSceneNow(*world, "TrackScene"));
    Frames(2);
    // The track has no home screen to open; the floor manager says so and carries on.
    EXPECT_EQ(errors,
              std::vector<std::string>{"FloorManager: no DialogManager in the scene; the home screen stays closed"});
    for (int k = 1; k <= 3; ++k) {
        const engine::SceneObject* base = engine::Find("base_line_" + std::to_string(k));
        ASSERT_NE(base, nullptr) << k;
        EXPECT_EQ(base->GetTag(), "base");
        // Names count from 1 but positions from 0: base_line_1 stands at z 0, base_line_3 at z
        // 200.
        EXPECT_FLOAT_EQ(base->GetTransform().GetPosition().z, 100.0f * static_cast<float>(k - 1));
    }
    BlockRowManager* rows = BlockRowManager::Instance();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->BlockRows().size(), 68u);
    EXPECT_EQ(engine::Find("block_row1")->GetTransform().GetParent()->GetSceneObject().GetName(), "base_line_1");
    // The tag search must give the same count as the manager's own list.
    EXPECT_EQ(engine::FindObjectsWithTag("block_row").size(), 68u);
    EXPECT_NE(engine::Find("checkpoint_1"), nullptr);
    EXPECT_NE(engine::Find("checkpoint_2"), nullptr);
    EXPECT_EQ(BlockRowManager::checkpointPosZ, (std::vector<float>{74.0f, 142.0f}));

    auto* countdown = engine::FindObjectOfType<Vantrel::Manager::TimeManager>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "30");
    EXPECT_FALSE(countdown->backgroundCountdown->GetSceneObject().IsActiveSelf());
    // 9.5 seconds must show as 9, so the fraction is cut off and not rounded up. The same call
    // brings up the background that was hidden at 30.
    countdown->Cowntdown(9.5f);
    EXPECT_TRUE(countdown->backgroundCountdown->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(countdown->textCountdown->text, "9");
}

TEST_F(TrackScenesTest, TheBlockTrackLaysItsGridAndItsBlocksHeatAsTheCountdownEnds) {
    ASSERT_TRUE(engine::LoadSceneNow(*world, "BlockTrack"));
    Frames(2);
    EXPECT_EQ(errors,
              std::vector<std::string>{"FloorManager: no DialogManager in the scene; the home screen stays closed"});
    BlockRowManager* rows = BlockRowManager::Instance();
    ASSERT_NE(rows, nullptr);
    // Fatal, because the loops below index hpGrid with the row numbers of BlockRows.
    ASSERT_EQ(rows->BlockRows().size(), rows->hpGrid.size());
    std::vector<Vantrel::Controller::BlockHeat*> blocks;
    for (std::size_t r = 0; r < rows->BlockRows().size(); ++r) {
        const engine::TransformList children = rows->BlockRows()[r]->GetTransform().GetChildren();
        ASSERT_EQ(children.size(), rows->hpGrid[r].size());
        for (std::size_t c = 0; c < children.size(); ++c) {
            engine::SceneObject& block = children[c]->GetSceneObject();
            // A zero cell still has its child, only inactive, which keeps child c in step with
            // column c.
            EXPECT_EQ(block.IsActiveSelf(), rows->hpGrid[r][c] != 0) << r << " " << c;
            if (!block.IsActiveSelf()) continue;
            EXPECT_EQ(block.GetComponent<Vantrel::Manager::BlockManager>()->BlockHp(), rows->hpGrid[r][c]);
            blocks.push_back(block.GetComponent<Vantrel::Controller::BlockHeat>());
            ASSERT_NE(blocks.back(), nullptr) << r << " " << c;
        }
    }
    EXPECT_TRUE(std::ranges::all_of(blocks, [](const auto* block) { return block->Heat() == 0.0f; }));
    auto* countdown = engine::FindObjectOfType<Vantrel::Manager::TimeManager>();
    ASSERT_NE(countdown, nullptr);
    while (countdown->timeCount > 0.5f) Frames(1);
    // The loop above stops with at most half a second left, and by then every active block must be
    // past 0.8.
    EXPECT_TRUE(std::ranges::all_of(blocks, [](const auto* block) { return block->Heat() > 0.8f; }));
}

TEST_F(TrackScenesTest, TheShowroomStepsThroughItsSlidesWithTheArrowKeys) {
    ASSERT_TRUE(engine::LoadSceneNow(*world, "Showroom"));
    Frames(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
    auto* showroom = engine::FindObjectOfType<Showroom>();
    ASSERT_NE(showroom, nullptr);
    // With two slides, left and right from the first would reach the same one, and the steps below
    // could not tell the directions apart.
    ASSERT_GE(showroom->slides.size(), 3u);
    const std::string count = std::to_string(showroom->slides.size());
    EXPECT_EQ(showroom->slideNumber->text, "1/" + count);
    // This key is never released. If a held key kept stepping, it would cancel the RightArrow step
    // below and the label would stay on the last slide.
    world->GetSystem<engine::InputState>().KeyDown("LeftArrow");
    Frames(1);
    EXPECT_EQ(showroom->slideNumber->text, count + "/" + count);
    EXPECT_FLOAT_EQ(showroom->showroomCamera->GetTransform().GetPosition().x, showroom->slides.back().x);
    world->GetSystem<engine::InputState>().KeyDown("RightArrow");
    Frames(1);
    EXPECT_EQ(showroom->slideNumber->text, "1/" + count);
}
