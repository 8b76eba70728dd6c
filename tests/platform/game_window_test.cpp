#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

}  // namespace
}  // namespace engine
#endif
