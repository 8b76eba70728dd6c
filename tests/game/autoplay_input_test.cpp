/*
 * Plays the game headless, steered by a script of touches or by the bot, and checks what comes
 * out: exit code, run lines, error text and a frame-by-frame trace. The tests write their stage
 * and script into the fixture's folder, start the program on them and judge it from outside,
 * without reaching into game objects. SteerStage makes the lane decide the run: on the left 1 + 3
 * = 4 humans win, in the middle 1 - 1 = 0 lose.
 */
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/game/autoplay_fixture.h"

namespace {

using AutoplayInputTest = AutoplayFixture;

// From one human: the left gate adds 3, the others end the crowd; a gate floor of 2 hit points
// and one bonus gate follow.
std::string SteerStage() {
    // TestStage pastes the floor in as it stands between the gates and the goal, so the piece has
    // to keep its closing comma or the stage is no longer valid JSON.
    return TestStage(
        "SteerStage", R"("AdditionGateNumber": 3)", R"("AdditionGateNumber": -1)", R"("AdditionGateNumber": -1)",
        R"({"prefab": "Prefabs/Course/GateFloor", "position": [0, -40, 0], "set": {"GateController": {"gateHP": 2}}},)",
        1);
}

// A tap on the home screen starts the run.
constexpr const char* START = "3 began 540 1100\n4 ended 540 1100\n";

// Both rows start the run with the same tap and differ only in the drag after it, so a different
// result can come only from the steering.
TEST_F(AutoplayInputTest, ScriptedTouchesPlayInPlaceOfTheBot) {
    const std::string stage = WriteFile("steer.json", SteerStage());
    const struct {
        const char* name;
        std::string touches;
        const char* result;
        long humansMax;
    } cases[] = {
        {"no steering falls into the middle gate", START, "lost", 1},
        // 80 pixels to the left are 4 units: the player object goes over the left gate.
        {"a drag to the left gate", std::string(START) + "6 began 540 960\n# drag\n8 moved 460 960\n", "won", 4},
    };
    for (const auto& c : cases) {
        // The touch file is overwritten for each row, while Autoplay numbers a new data folder per
        // call, so nothing saved by the lost run reaches the next one.
        const Outcome outcome = Autoplay({"--stage", stage, "--input", WriteFile("touches.txt", c.touches)});
        EXPECT_EQ(outcome.exitCode, 0) << c.name << "\n" << outcome.err;
        const auto lines = RunLines(outcome.out);
        ASSERT_EQ(lines.size(), 1u) << c.name << "\n" << outcome.out;
        EXPECT_EQ(lines[0].at("result"), c.result) << c.name;
        EXPECT_EQ(Number(lines[0], "humans_max"), c.humansMax) << c.name;
        // Nothing taps a collect button: the result stays open and nothing is paid.
        EXPECT_EQ(lines[0].at("paid"), "0") << c.name;
    }
}

// Run adds no switches of its own, unlike Autoplay, so the data folder has to be named here. The
// script holds only the starting tap, so the crowd goes down the middle and loses.
TEST_F(AutoplayInputTest, ScriptedTouchesNeedNoAutoplaySwitch) {
    const Outcome outcome = Run({"--headless", "--data-dir", (folder / "data").string(), "--stage",
                                 WriteFile("steer.json", SteerStage()), "--input", WriteFile("touches.txt", START)});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_EQ(lines.size(), 1u) << outcome.out;
    EXPECT_EQ(lines[0].at("result"), "lost");
}

// A comment, an empty line and a stationary touch are all valid script lines, but none of them is
// a tap. The program still ends with exit 0, with no run to print.
TEST_F(AutoplayInputTest, AScriptThatStartsNoRunPrintsNothing) {
    const Outcome outcome = Autoplay({"--input", WriteFile("touches.txt", "# nothing\n\n10 stationary 540 960\n")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

// The messages begin right after the file name and are searched for together with it, so the path
// is checked too. The limits are hit just past their edge: 300 spaces and a # make 301 characters,
// and 4 << 20 newlines and a # make 4194305 bytes. That last message is about the whole file and
// so has no line number.
TEST_F(AutoplayInputTest, ABadScriptIsRefusedWithItsLine) {
    const struct {
        std::string touches;
        std::string message;
    } cases[] = {
        {"3 began 540", ":1: expected \"FRAME PHASE X Y\", got \"3 began 540\""},
        {"3 began 540 960 7", ":1: expected \"FRAME PHASE X Y\", got \"3 began 540 960 7\""},
        {"3 began 540 960\n4 jumped 540 960",
         ":2: PHASE must be began, moved, stationary, ended or canceled, got \"jumped\""},
        {"5 began 540 960\n5 ended 540 960", ":2: frames must rise from line to line, got 5 after 5"},
        {"-1 began 540 960", ":1: FRAME must be from 0 to 216000, got -1"},
        {"9223372036854775807 began 540 960", ":1: FRAME must be from 0 to 216000, got 9223372036854775807"},
        {"3 began 1200 960", ":1: X and Y must lie on the 1080x1920 screen"},
        {"3 began 540 960\n" + std::string(300, ' ') + "#", ":2: a line may hold at most 200 characters, got 301"},
        {std::string(4 << 20, '\n') + "#", ": holds more than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        const std::string file = WriteFile("touches.txt", c.touches);
        const Outcome outcome = Autoplay({"--input", file});
        EXPECT_EQ(outcome.exitCode, 1) << c.touches;
        EXPECT_NE(outcome.err.find(file + c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

// No touches are given, so the bot plays. One level that is won at once gives a single run line to
// hold against the trace.
TEST_F(AutoplayInputTest, TheTraceHasOneObjectForEveryFrame) {
    const std::string trace = (folder / "trace.jsonl").string();
    const Outcome outcome =
        Autoplay({"--stage", WriteFile("steer.json", SteerStage()), "--levels", "1-1", "--trace", trace});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = RunLines(outcome.out);
    ASSERT_EQ(lines.size(), 1u) << outcome.out;

    // The trace is one JSON object per line, so each line is parsed by itself; a broken line
    // throws and fails the test.
    std::vector<nlohmann::json> frames;
    std::istringstream text(ReadFile(trace));
    for (std::string line; std::getline(text, line);) frames.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(frames.empty());
    const char* keys[] = {"frame",
                          "time",
                          "frame_ms",
                          "GAME_IS_READY",
                          "IS_PLAYING",
                          "IS_GOALED",
                          "IS_GAMEOVER",
                          "IS_PLAYER_WON",
                          "IS_COLIDING_GATE",
                          "crowd",
                          "living_humans",
                          "ball_y",
                          "ball_velocity_y",
                          "player_x",
                          "camera_y",
                          "field_of_view",
                          "dialog",
                          "CorrectedCoinInLevel",
                          "BreakedGoalGateCounteInLevel",
                          "view_below",
                          "humans_in_view",
                          "gain_label",
                          "dialog_texts"};
    // The first frame on which each event shows, with -1 for not seen yet. The ordered asserts
    // after the loop also keep a -1 from being used as an index.
    long long started = -1, resulted = -1, goaled = -1;
    bool gainShown = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        // This has to stop the test at once: f is const, and reading a missing key of a const json
        // object with [] is undefined.
        for (const char* key : keys) ASSERT_TRUE(f.contains(key)) << "frame " << i << " has no " << key;
        EXPECT_EQ(f["frame"], i);
        // The label need not be there on the last frame, so one sighting anywhere in the run is
        // remembered. The +3 is the left gate's number.
        gainShown = gainShown || f["gain_label"] == "+3";
        if (started < 0 && f["IS_PLAYING"]) started = static_cast<long long>(i);
        if (goaled < 0 && f["IS_GOALED"]) goaled = static_cast<long long>(i);
        if (resulted < 0 && f["dialog"] == "ResultDialog") resulted = static_cast<long long>(i);
    }
    EXPECT_EQ(frames.front()["dialog"], "TopDialog");
    EXPECT_FALSE(frames.front()["IS_PLAYING"]);
    EXPECT_EQ(frames.front()["crowd"], 1);
    ASSERT_GT(started, 0);
    ASSERT_GT(goaled, started);
    ASSERT_GT(resulted, goaled);
    EXPECT_EQ(frames[started]["dialog"], "none");
    EXPECT_EQ(frames[started]["living_humans"], frames[started]["crowd"]);
    EXPECT_EQ(frames[resulted]["IS_PLAYER_WON"], true);
    EXPECT_TRUE(gainShown);
    EXPECT_EQ(frames.front()["dialog_texts"]["CurrentLevel"], "LEVEL 1");
    // With no dialog open the texts are an empty object, not null and not a missing key.
    EXPECT_EQ(frames[started]["dialog_texts"], nlohmann::json::object());
    EXPECT_EQ(frames[resulted]["dialog_texts"]["Ribbon/Title"], "COMPLETED");
    EXPECT_EQ(frames[resulted]["BreakedGoalGateCounteInLevel"], 1);
    // The goal stands at y -70 and the course runs downwards, so the ball has to be below it by
    // the time the result shows.
    EXPECT_LT(frames[resulted]["ball_y"].get<double>(), -70.0);
    // The printed count is the distance between the two frames: a start at frame 10 and a result
    // at frame 400 would print frames=390.
    EXPECT_EQ(Number(lines[0], "frames"), resulted - started);
    EXPECT_GT(frames[resulted]["time"].get<double>(), frames[started]["time"].get<double>());
}

}  // namespace
