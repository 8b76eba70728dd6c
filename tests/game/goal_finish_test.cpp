/*
 * Checks the finish of a run: GoalHeap stacks landing humans into a mound, and ShaftOpening sets
 * where the shaft walls stop above the goal. The first test keeps its own count per column while
 * placing and checks the shape afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/scene/ShaftWalls.h"
#include "game/controller/GoalHeap.h"
#include "game/controller/ShaftOpening.h"
#include "tests/game/GameFixture.h"

using Vantrel::Controller::GoalHeap;
using Vantrel::Controller::ShaftOpening;

class GoalFinishTest : public GameFixture {};

// Humans that all land in the middle end as a mound: the middle tallest, no column standing
// more than a layer over its neighbour, and nobody standing on anybody else's spot.
TEST_F(GoalFinishTest, ACrowdLandingInTheMiddlePilesIntoAMound) {
    for (int humans : {1, 7, 40}) {
        SCOPED_TRACE(humans);
        auto& end = world->CreateObject("GoalEnd");
        end.GetTransform().SetPosition({2.0f, -300.0f, 0.0f});
        auto& heap = end.AddComponent<GoalHeap>();
        std::map<int, int> layers;  // by column
        for (int i = 0; i < humans; ++i) {
            // The landing x cycles through 1.6, 2.0 and 2.4, around the goal's x of 2.
            const glm::vec3 spot = heap.Place({2.0f + 0.4f * static_cast<float>(i % 3 - 1), -299.0f, 0.0f});
            const int column = static_cast<int>(std::lround((spot.x - 2.0f) / heap.columnWidth));
            // Compared before the count goes up: a column's first human belongs at height 0, its
            // second at one layerHeight.
            EXPECT_FLOAT_EQ(spot.z, static_cast<float>(layers[column]) * heap.layerHeight);
            EXPECT_LE(std::abs(spot.y), heap.depthSpread);
            ++layers[column];
        }
        const int middle = layers[0];
        for (const auto& [column, count] : layers) {
            EXPECT_LE(count, middle) << column;
            // The count() test keeps operator[] from adding a column during the walk, which would
            // falsify layers.size() below.
            EXPECT_LE(std::abs(count - (layers.count(column + 1) ? layers[column + 1] : 0)), 2) << column;
        }
        if (humans >= 7) {
            EXPECT_GE(middle, 2);
            EXPECT_GE(layers.size(), 3u);
        }
    }
}

TEST_F(GoalFinishTest, TheShaftWallsEndAboveTheGoalArea) {
    auto& walls = world->CreateObject("ShaftWalls").AddComponent<engine::ShaftWalls>();
    auto& goal = world->CreateObject("Goal");
    goal.GetTransform().SetPosition({0.0f, -570.0f, 0.0f});
    goal.AddComponent<ShaftOpening>().wallsEndAbove = 12.0f;
    Frames(1);
    // -570 + 12 = -558.
    EXPECT_FLOAT_EQ(walls.bottomY, -558.0f);
}
