#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

    // A screenshot after `frames` frames of a fresh installation.
    PngImage Screenshot(const std::string& name, int frames, bool autoplay) {
        const auto file = folder / (name + ".png");
        const auto data = folder / (name + "-data");
        const std::string command = std::string("'") + GATEFALL_BINARY + "' --screenshot '" + file.string() +
                                    "' --frames " + std::to_string(frames) + (autoplay ? " --autoplay" : "") +
                                    " --seed 7 --data-dir '" + data.string() + "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
        auto image = PngImage::Load(file);
        EXPECT_TRUE(image) << "no screenshot from " << command;
        return image.value_or(PngImage{});
    }
};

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
    const std::string command = std::string("'") + GATEFALL_BINARY + "' --screenshot '" + (folder / "plus.png").string() +
                                "' --frames 90 --stage '" + stage.string() + "' --input '" + touches.string() +
                                "' --trace '" + trace.string() + "' --data-dir '" + (folder / "plus-data").string() +
                                "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
    std::ifstream lines(trace);
    int frames = 0;
    bool playing = false, gained = false;
    for (std::string line; std::getline(lines, line); ++frames) {
        playing = playing || line.find("\"IS_PLAYING\":true") != std::string::npos;
        gained = gained || line.find("\"crowd\":21,") != std::string::npos;
    }
    EXPECT_EQ(frames, 90);
    EXPECT_TRUE(playing) << "the scripted tap started the run";
    EXPECT_TRUE(gained) << "the stage file's +20 gate was passed";
}

}  // namespace
}  // namespace engine
#endif
