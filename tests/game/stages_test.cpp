/*
 * Loads every shipped stage and checks that it can be played, opens unlike the others, is lost
 * without steering and keeps its crowd in the picture. The layout tests copy one stage at a time
 * into an empty world and find its parts by tag. Those searches see the whole world, so each copy
 * is destroyed and a frame run before the next stage is loaded. The play tests hand the stages to
 * the autoplayer and read its result lines or its trace, one JSON object a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/GameComponents.h"
#include "game/controller/CalculateGateController.h"
#include "game/controller/ChainSawController.h"
#include "game/controller/GateController.h"
#include "game/controller/PendulumController.h"
#include "game/controller/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/autoplay_fixture.h"

namespace {

// Taken from the game's own constant, so a new stage is tested as soon as the game counts it.
// Stages are numbered from 1.
constexpr int STAGES = Vantrel::Controller::PlayerController::STAGE_COUNT;
// Humans spread up to 4 units to either side of a player steered within +-6.
constexpr float CROWD_REACH = 10.0f;

// Gives the path as Instantiate takes it, without folder or extension; the test that starts the
// autoplayer adds both.
std::string StagePath(int n) {
    return std::string(Vantrel::Controller::PlayerController::STAGE_PATH) + std::to_string(n);
}

// Each shipped stage copied into an empty world, as the run controller copies it.
class StagesTest : public GameFixture {
protected:
    // Components are registered and the assets folder set before any stage is loaded. The cache is
    // emptied so that nothing loaded by an earlier test is used in place of the shipped files.
    StagesTest() {
        Vantrel::RegisterGameComponents();
        engine::Paths::SetAssetsFolder(GATEFALL_ASSETS_DIR);
        engine::Resources::ClearCache();
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    ~StagesTest() override {
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is.
        engine::Log::SetSink(nullptr);
        engine::Paths::SetAssetsFolder({});
        engine::Resources::ClearCache();
    }

    static float Y(const engine::SceneObject& object) { return object.GetTransform().GetPosition().y; }
    // The width in world units: the box's own size times the scale of the object and its parents.
    // A mirrored object has a negative scale, so size 2 at scale -11 still gives 22. Without a box
    // the width is 0, which fails every minimum asked for below.
    static float Width(const engine::SceneObject& object) {
        const auto* box = object.GetComponent<engine::BoxCollider>();
        return box ? box->size.x * std::abs(object.GetTransform().GetLossyScale().x) : 0.0f;
    }
    // A bonus gate sits exactly two levels below the object tagged GoalParent; a gate with fewer
    // parents is an ordinary one.
    static bool IsBonusGate(const engine::SceneObject& gate) {
        const engine::Transform* parent = gate.GetTransform().GetParent();
        const engine::Transform* grandparent = parent ? parent->GetParent() : nullptr;
        return grandparent && grandparent->GetSceneObject().CompareTag("GoalParent");
    }

    std::vector<std::string> errors;
};

TEST_F(StagesTest, EveryStageHoldsWhatARunNeeds) {
    for (int n = 1; n <= STAGES; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        errors.clear();
        engine::SceneObject* stage = engine::Instantiate(StagePath(n));
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(stage->GetName(), "Stage_" + std::to_string(n));

        const auto goals = engine::FindObjectsWithTag("Goal");
        // Exactly one goal also shows that the copy of the stage before is gone.
        ASSERT_EQ(goals.size(), 1u);
        const float goalY = Y(*goals.front());
        EXPECT_LT(goalY, 0.0f);

        // Objects of both tags count as the end of the course, and the lowest of them sets endY.
        std::vector<engine::SceneObject*> ends = engine::FindObjectsWithTag("GoalEnd");
        for (auto* block : engine::FindObjectsWithTag("GoalBlock")) ends.push_back(block);
        ASSERT_FALSE(ends.empty());
        // Starts at the goal's height, so the check after the loop fails unless some end lies
        // below the goal.
        float endY = goalY;
        for (const auto* end : ends) {
            endY = std::min(endY, Y(*end));
            // The end must span the whole way the player can steer, from one bound to the other,
            // with one unit to spare.
            EXPECT_GE(Width(*end), 2 * Vantrel::Controller::PlayerController::STEERING_BOUND_X + 1.0f);
        }
        EXPECT_LT(endY, goalY);

        int bonusGates = 0;
        for (const auto* gate : engine::FindObjectsWithTag("Gate")) {
            const auto* controller = gate->GetComponent<Vantrel::Controller::GateController>();
            ASSERT_NE(controller, nullptr) << gate->GetName();
            EXPECT_GE(controller->gateHP, 1) << gate->GetName();
            // A floor narrower than the crowd lets humans fall past it, and the player waits on it for ever.
            EXPECT_GE(Width(*gate), 2 * CROWD_REACH) << gate->GetName();
            // What follows is for bonus gates only. Heights fall along the course, so such a gate
            // lies below the goal line and above the end.
            if (!IsBonusGate(*gate)) continue;
            ++bonusGates;
            EXPECT_LT(Y(*gate), goalY) << gate->GetName();
            EXPECT_GT(Y(*gate), endY) << gate->GetName();
        }
        EXPECT_GE(bonusGates, 1);

        // Gates side by side, so that steering chooses.
        std::set<float> rows;
        // Heights are compared exactly, so gates meant as one row must share the very same y. The
        // count includes the gate itself, so 2 means at least one neighbour.
        for (const auto* gate : engine::FindObjectsWithTag("CalculateGate")) {
            EXPECT_NE(gate->GetComponent<Vantrel::Controller::CalculateGateController>(), nullptr) << gate->GetName();
            const auto atSameHeight = engine::FindObjectsWithTag("CalculateGate");
            const auto beside = std::count_if(atSameHeight.begin(), atSameHeight.end(),
                                              [&](const engine::SceneObject* other) { return Y(*other) == Y(*gate); });
            EXPECT_GE(beside, 2) << gate->GetName() << " stands alone in its row";
            rows.insert(Y(*gate));
        }
        EXPECT_GE(rows.size(), 2u);
        for (const auto* saw : engine::FindObjectsWithTag("ChainSaw"))
            EXPECT_NE(saw->GetComponent<Vantrel::Controller::ChainSawController>(), nullptr) << saw->GetName();
        for (const auto* pendulum : engine::FindObjectsWithTag("Pendulum"))
            EXPECT_NE(pendulum->GetComponent<Vantrel::Controller::PendulumController>(), nullptr)
                << pendulum->GetName();

        engine::Destroy(stage);
        Frames(1);
    }
}

// The first row a player reads at the tap, left to right: no two stages open the same way.
TEST_F(StagesTest, NoTwoStagesOpenWithTheSameRow) {
    using Vantrel::Controller::CalculateGateController;
    using Vantrel::Controller::CalculateGateKind;
    // Writes a gate as a short text. A subtraction leaves the switch and prints the bare number,
    // which is negative and brings its own sign, while a gain needs its plus added.
    auto shown = [](const CalculateGateController& gate) {
        switch (gate.Kind()) {
            case CalculateGateKind::Multiplication: return "x" + std::to_string(gate.MultiplicationGateNumber);
            case CalculateGateKind::Division: return "/" + std::to_string(gate.DivisionGateNumber);
            case CalculateGateKind::Addition: return "+" + std::to_string(gate.AdditionGateNumber);
            case CalculateGateKind::Subtraction: break;
        }
        return std::to_string(gate.AdditionGateNumber);
    };
    std::map<std::string, int> openedBy;
    for (int n = 1; n <= STAGES; ++n) {
        engine::SceneObject* stage = engine::Instantiate(StagePath(n));
        ASSERT_NE(stage, nullptr);
        auto gates = engine::FindObjectsWithTag("CalculateGate");
        ASSERT_FALSE(gates.empty()) << "stage " << n;
        // The run goes downwards, so the highest row is the first one met.
        const float top = Y(
            **std::max_element(gates.begin(), gates.end(), [](const auto* a, const auto* b) { return Y(*a) < Y(*b); }));
        // Exact comparison works because top was copied from one of these gates.
        std::erase_if(gates, [top](const engine::SceneObject* gate) { return Y(*gate) != top; });
        // The row is read from left to right, so the text must not depend on the order in which
        // the tag search finds the gates.
        std::sort(gates.begin(), gates.end(), [](const auto* a, const auto* b) {
            return a->GetTransform().GetPosition().x < b->GetTransform().GetPosition().x;
        });
        std::string row;
        for (const auto* gate : gates) row += shown(*gate->GetComponent<CalculateGateController>()) + " ";
        // emplace does not replace an entry with the same row. It returns the earlier one instead,
        // which lets the message name both stages.
        const auto [first, fresh] = openedBy.emplace(row, n);
        EXPECT_TRUE(fresh) << "stages " << first->second << " and " << n << " both open with " << row;
        engine::Destroy(stage);
        Frames(1);
    }
}

using StagesPlayTest = AutoplayFixture;

TEST_F(StagesPlayTest, EveryStageIsLostByAPlayerWhoNeverSteers) {
    // One tap, down in frame 3 and up in frame 4 at the same point, starts the run without any
    // drag.
    const std::string touches = WriteFile("start.txt", "3 began 540 1100\n4 ended 540 1100\n");
    for (int n = 1; n <= STAGES; ++n) {
        const std::string stage = std::string(GATEFALL_ASSETS_DIR) + "/" + StagePath(n) + ".json";
        const Outcome outcome = Autoplay({"--stage", stage, "--input", touches, "--seed", "1"});
        // A lost run also ends with exit code 0, so the result has to be read from the run's own
        // line.
        EXPECT_EQ(outcome.exitCode, 0) << "stage " << n << "\n" << outcome.err;
        const auto lines = RunLines(outcome.out);
        ASSERT_EQ(lines.size(), 1u) << "stage " << n << "\n" << outcome.out;
        EXPECT_EQ(lines[0].at("result"), "lost") << "stage " << n;
    }
}

// From the goal line to the result the picture keeps the crowd: the humans who reach the goal's
// end stand in its basin instead of falling on out of the frame.
TEST_F(StagesPlayTest, EveryStageKeepsItsCrowdInViewFromTheGoalToTheResult) {
    for (int n = 1; n <= STAGES; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // A range from a level to itself, such as 3-3, plays that level alone.
        const std::string level = std::to_string(n) + "-" + std::to_string(n);
        const std::string trace = (folder / ("trace" + std::to_string(n) + ".jsonl")).string();
        const Outcome outcome =
            Autoplay({"--levels", level, "--tries", "1", "--seed", std::to_string(n), "--trace", trace});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        std::ifstream frames(trace);
        int finishFrames = 0;
        // These starting values would pass the checks at the end if no frame were measured, which
        // is why the number of finish frames is checked as well.
        double worstShare = 1.0, lowestBallInView = 1e9;
        long worstFrame = -1;
        for (std::string line; std::getline(frames, line);) {
            const auto frame = nlohmann::json::parse(line);
            // Only the frames between the goal line and the result dialog are judged.
            if (frame["dialog"] == "ResultDialog") break;
            if (!frame["IS_GOALED"].get<bool>()) continue;
            ++finishFrames;
            const int living = frame["living_humans"];
            // Read as a double so that the division keeps its fraction: 45 of 50 humans in view
            // give 0.9, while 39 of 50 give 0.78 and fail. With nobody living there is nobody to
            // lose from view, so the share counts as full.
            const double share = living > 0 ? frame["humans_in_view"].get<double>() / living : 1.0;
            if (share < worstShare) worstShare = share, worstFrame = frame["frame"];
            // A ball whose crowd died out in the goal area rolls on alone; with a crowd it stays in the picture.
            if (living > 0 && frame["view_below"].is_number())
                lowestBallInView = std::min(lowestBallInView, frame["view_below"].get<double>());
        }
        // Without enough frames past the goal the two checks below would prove nothing.
        EXPECT_GT(finishFrames, 60) << "the bot did not reach the goal\n" << outcome.out;
        EXPECT_GE(worstShare, 0.8) << "at frame " << worstFrame;
        EXPECT_GT(lowestBallInView, 0.0) << "the ball left the picture";
    }
}

}  // namespace
