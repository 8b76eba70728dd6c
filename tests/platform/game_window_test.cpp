#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/platform/PngImage.h"
#include "tests/platform/VirtualDisplay.h"

namespace engine {
namespace {

using testing::PngImage;

// The game program itself, drawing into the test's display.
class GameWindowTest : public ::testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gatefall-game-window-" + std::to_string(::getpid()));

    void SetUp() override {
        GATEFALL_REQUIRE_DISPLAY();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A screenshot after `frames` frames of a fresh installation; `more` adds options.
    PngImage Screenshot(const std::string& name, int frames, bool autoplay, const std::string& more = "") {
        const auto file = folder / (name + ".png");
        const auto data = folder / (name + "-data");
        const std::string command = std::string("'") + GATEFALL_BINARY + "' --screenshot '" + file.string() +
                                    "' --frames " + std::to_string(frames) + (autoplay ? " --autoplay" : "") +
                                    " --seed 7 --data-dir '" + data.string() + "' " + more + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
        auto image = PngImage::Load(file);
        EXPECT_TRUE(image) << "no screenshot from " << command;
        return image.value_or(PngImage{});
    }

    std::string Write(const std::string& name, const std::string& text) {
        const auto file = folder / name;
        std::ofstream(file) << text;
        return file.string();
    }

    // A run of a stage whose three gates all carry `gate`, started by a tap and never steered.
    PngImage UnsteeredRun(const std::string& name, const std::string& gate, int frames) {
        const std::string stage = Write(name + ".json", StageWithGates(gate));
        const std::string touches = Write(name + ".txt", "3 began 540 1100\n4 ended 540 1100\n");
        return Screenshot(name, frames, false, "--stage '" + stage + "' --input '" + touches + "'");
    }

    static std::string StageWithGates(const std::string& fields) {
        std::string gates;
        for (int x : {-4, 0, 4})
            gates += R"({"prefab": "Prefabs/Course/CalculateGate", "position": [)" + std::to_string(x) +
                     R"(, -14, 0], "set": {"CalculateGateController": {)" + fields + "}}},";
        return R"({"name": "WindowStage", "children": [)" + gates +
               R"({"prefab": "Prefabs/Course/Goal", "position": [0, -70, 0]},
                  {"name": "GoalParent", "tag": "GoalParent", "position": [0, -70, 0], "children": [
                    {"prefab": "Prefabs/Course/BonusGate", "position": [0, -8, 0], "set": {"GateController": {"gateHP": 1}}}]},
                  {"prefab": "Prefabs/Course/GoalEnd", "position": [0, -86, 0]}]})";
    }
};

// Pixels of the humans' yellow, lit or in the rim light.
int HumanPixels(const PngImage& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::ivec3 c = image.At(x, y);
            if (c.r > 170 && c.g > 120 && c.b < 110 && c.r - c.b > 100) ++count;
        }
    return count;
}

// Pixels of the run's progress gauge green in a band of rows.
int GaugeGreenPixels(const PngImage& image, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::ivec3 c = image.At(x, y);
            if (c.g > 170 && c.r < 170 && c.b < 130 && c.g - c.r > 50) ++count;
        }
    return count;
}

// Pixels of the shaft walls' lavender in a block of columns of the lower half, lit or deep in
// the shaft: more green in it than in the purple of the wall behind, less than in the sky.
int ShaftWallPixels(const PngImage& image, int left, int right) {
    int count = 0;
    for (int y = image.height / 2; y < image.height; ++y)
        for (int x = left; x < right; ++x) {
            const glm::ivec3 c = image.At(x, y);
            if (c.r > 60 && c.r > c.g && c.g * 100 > c.r * 72 && c.b > c.g + 40) ++count;
        }
    return count;
}

bool LitFloorTop(glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.b < 140; }

// Pixels of a floor's top in the columns [left, right) darker than its lit yellow but still
// its warm colour (neither the wall behind nor a label), in the rows where the columns
// [referenceLeft, referenceLeft + 80) show the lit top.
int ShadedFloorPixels(const PngImage& image, int referenceLeft, int left, int right) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        int lit = 0;
        for (int x = referenceLeft; x < referenceLeft + 80; ++x) lit += LitFloorTop(image.At(x, y));
        if (lit < 64) continue;
        for (int x = left; x < right; ++x) {
            const glm::ivec3 c = image.At(x, y);
            if (c.r < 200 && c.r - c.b > 40 && c.r >= c.g) ++count;
        }
    }
    return count;
}

TEST_F(GameWindowTest, HomeScreenAndAPlayedRunAreDrawnAndDiffer) {
    const PngImage home = Screenshot("home", 30, false);
    const PngImage playing = Screenshot("autoplay", 150, true);
    ASSERT_EQ(home.width, 540);
    ASSERT_EQ(home.height, 960);
    // More than the sky: the home screen's labels and buttons, the course under the crowd.
    EXPECT_GT(home.RowsWithContent(), home.height / 5);
    EXPECT_GT(playing.RowsWithContent(), playing.height / 10);
    EXPECT_GT(home.DifferentPixels(playing), home.width * home.height / 20);
}

// --stage, --input and --trace work in the window as they do headless.
TEST_F(GameWindowTest, WindowPlaysAStageFileWithScriptedTouchesAndTracesIt) {
    const auto stage = folder / "plus.json";
    std::ofstream(stage) << R"({"name": "Plus", "children": [
        {"prefab": "Prefabs/Course/CalculateGate", "position": [0, -8, 0],
         "set": {"CalculateGateController": {"AdditionGateNumber": 20}}},
        {"prefab": "Prefabs/Course/Goal", "position": [0, -300, 0]}]})";
    const auto touches = folder / "touches.txt";
    std::ofstream(touches) << "3 began 540 1100\n4 ended 540 1100\n";
    const auto trace = folder / "trace.jsonl";
    const std::string command = std::string("'") + GATEFALL_BINARY + "' --screenshot '" +
                                (folder / "plus.png").string() + "' --frames 90 --stage '" + stage.string() +
                                "' --input '" + touches.string() + "' --trace '" + trace.string() + "' --data-dir '" +
                                (folder / "plus-data").string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
    std::ifstream lines(trace);
    int frames = 0;
    bool playing = false, gained = false;
    for (std::string line; std::getline(lines, line); ++frames) {
        playing = playing || line.find("\"IS_PLAYING\":true") != std::string::npos;
        gained = gained || line.find("\"crowd\":21,") != std::string::npos;
        const auto fields = nlohmann::json::parse(line);
        ASSERT_TRUE(fields.contains("frame_ms")) << line;
        EXPECT_GT(fields["frame_ms"].get<double>(), 0.0) << "the wall time of frame " << frames;
    }
    EXPECT_EQ(frames, 90);
    EXPECT_TRUE(playing) << "the scripted tap started the run";
    EXPECT_TRUE(gained) << "the stage file's +20 gate was passed";
}

// In the window the bot plays the runs --tries gives a level, then leaves the game to the mouse.
TEST_F(GameWindowTest, TheBotStopsAfterTheTriesItWasGiven) {
    const std::string stage = Write("lose.json", StageWithGates(R"("AdditionGateNumber": -1)"));
    const auto lines = folder / "runs.txt";
    // 900 frames hold three lost runs of this stage.
    const std::string command = std::string("'") + GATEFALL_BINARY + "' --screenshot '" +
                                (folder / "tries.png").string() +
                                "' --frames 900 --autoplay --tries 2 --seed 7 --stage '" + stage + "' --data-dir '" +
                                (folder / "tries-data").string() + "' > '" + lines.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
    std::ifstream printed(lines);
    int runs = 0;
    for (std::string line; std::getline(printed, line);) runs += line.rfind("level=1 ", 0) == 0;
    EXPECT_EQ(runs, 2);
}

TEST_F(GameWindowTest, ACrowdOf200ReadsAsAMassOfHumans) {
    // One human through +199 is 200; 1.5 s after the gate they have risen round the ball.
    const PngImage run = UnsteeredRun("crowd", R"("AdditionGateNumber": 199)", 150);
    ASSERT_EQ(run.width, 540);
    // At least 2 % of the picture is human; 19 humans of 15 pixels, as a far camera drew them, are 0.1 %.
    EXPECT_GT(HumanPixels(run), run.width * run.height / 50);
}

TEST_F(GameWindowTest, ARunFallsBetweenTheShaftWalls) {
    const PngImage run = Screenshot("shaft", 75, true);
    ASSERT_EQ(run.width, 540);
    // The outer 20 columns of the lower half are mostly wall on both sides.
    const int block = 20 * run.height / 2;
    EXPECT_GT(ShaftWallPixels(run, 0, 20), block / 2);
    EXPECT_GT(ShaftWallPixels(run, run.width - 20, run.width), block / 2);
}

TEST_F(GameWindowTest, ACrowdCastsShadowsOnTheFloorBelowIt) {
    // 200 humans steered to the right fall towards a floor that holds; its label stays in the middle.
    const std::string stage = Write("floor.json", R"({"name": "FloorStage", "children": [
        {"prefab": "Prefabs/Course/CalculateGate", "position": [0, -14, 0],
         "set": {"CalculateGateController": {"AdditionGateNumber": 199}}},
        {"prefab": "Prefabs/Course/GateFloor", "position": [0, -50, 0], "set": {"GateController": {"gateHP": 100000}}},
        {"prefab": "Prefabs/Course/Goal", "position": [0, -300, 0]}]})");
    const std::string touches = Write("floor.txt",
                                      "3 began 540 1100\n4 ended 540 1100\n10 began 540 1100\n20 moved 700 1100\n"
                                      "30 moved 860 1100\n40 stationary 860 1100\n");
    const PngImage run = Screenshot("floor", 130, false, "--stage '" + stage + "' --input '" + touches + "'");
    ASSERT_EQ(run.width, 540);
    // Under the crowd the top is shaded; at the far left, where no one falls, it is not.
    EXPECT_GT(ShadedFloorPixels(run, 40, 380, 470), 60);
    EXPECT_LT(ShadedFloorPixels(run, 40, 120, 160), 10);
}

TEST_F(GameWindowTest, TheResultDialogIsDrawnWithoutTheRunsLabels) {
    const PngImage won = UnsteeredRun("won", R"("AdditionGateNumber": 5)", 520);
    const PngImage lost = UnsteeredRun("lost", R"("AdditionGateNumber": -1)", 520);
    // The title's ribbon spans rows 150 to 240; the gauge would lie across row 110.
    EXPECT_EQ(GaugeGreenPixels(won, 60, 260), 0);
    EXPECT_EQ(GaugeGreenPixels(lost, 60, 260), 0);
    // The ribbon and its title tell a lost run from a won one.
    EXPECT_GT(won.DifferentPixels(lost), won.width * won.height / 20);
}

}  // namespace
}  // namespace engine
#endif
