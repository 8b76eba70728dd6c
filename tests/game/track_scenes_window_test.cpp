/*
 * Draws the scenes in a real window, saves a screenshot and judges it by its pixels; built only
 * where window support is defined. Screenshot runs the current world for two frames, so a test
 * loads its scene and changes its settings first. Colours are compared by the gaps between
 * channels and not by exact values, which leaves room for small differences in shading.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/sdl/App.h"
#include "engine/scene/SceneLoading.h"
#include "game/GameComponents.h"
#include "game/manager/CountdownClock.h"
#include "game/ui/Showroom.h"
#include "tests/game/GameFixture.h"
#include "tests/platform/PngImage.h"
#include "tests/platform/VirtualDisplay.h"

using engine::testing::PngImage;

// The shipped track scenes drawn in the game window.
class TrackScenesWindowTest : public GameFixture {
protected:
    void SetUp() override {
        GATEFALL_REQUIRE_DISPLAY();
        Vantrel::RegisterGameComponents();
        std::filesystem::create_directories(folder);
    }
    // Removing a folder that does not exist is no error, so this also works when SetUp stopped
    // before making it.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The checks here are not fatal, since a fatal one needs a function that returns void. After a
    // failure the caller gets an empty image.
    PngImage Screenshot(const std::string& name) {
        engine::AppOptions options;
        options.screenshot = folder / (name + ".png");
        options.frames = 2;
        EXPECT_EQ(engine::RunApp(*world, options), 0);
        auto image = PngImage::Load(options.screenshot);
        EXPECT_TRUE(image) << "no screenshot at " << options.screenshot;
        return image.value_or(PngImage{});
    }

    // The process id and test name keep test processes that run side by side out of each other's
    // pictures.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gatefall-track-window-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(TrackScenesWindowTest, TheTrackIsDrawnBelowTheCountdown) {
    ASSERT_TRUE(engine::LoadSceneNow(*world, "TrackScene"));
    const PngImage image = Screenshot("track");
    // The sample points below assume this width, so a picture of another size ends the test here.
    ASSERT_EQ(image.width, 540);
    const glm::ivec3 floor = image.At(270, 800);  // the first base line, in front of the camera
    EXPECT_GT(floor.g, floor.r + 60);
    EXPECT_GT(floor.g, floor.b + 60);
    const glm::ivec3 sky = image.At(40, 40);
    EXPECT_GT(sky.b, sky.r + 40);
    int white = 0;  // the time, white on the dark disc at the top
    for (int y = 50; y < 120; ++y)
        for (int x = 220; x < 320; ++x) {
            const glm::ivec3 c = image.At(x, y);
            // The comparison adds 0 or 1. The area holds 100 x 70 = 7000 pixels, and over 300 must
            // be nearly white.
            white += c.r > 230 && c.g > 230 && c.b > 230;
        }
    EXPECT_GT(white, 300);
}

// Cold, a block's bevelled top is a light steel grey over the green track; with little time
// left on the countdown it glows red to orange.
TEST_F(TrackScenesWindowTest, TheBlockTrackDrawsSteelBlocksThatGlowNearTheEnd) {
    const struct {
        float period;
        bool hot;
    } cases[] = {{14.0f, false}, {1.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        FreshWorld();
        ASSERT_TRUE(engine::LoadSceneNow(*world, "BlockTrack"));
        auto* clock = engine::FindObjectOfType<Vantrel::Manager::CountdownClock>();
        ASSERT_NE(clock, nullptr);
        // Has to be set before Screenshot, which runs the frames that get drawn.
        clock->period = c.period;
        const PngImage image = Screenshot(c.hot ? "hot" : "cold");
        const glm::ivec3 top = image.At(270, 560);  // the nearest block of the middle column
        const glm::ivec3 track = image.At(270, 850);
        EXPECT_GT(track.g, track.r + 60) << "the track in front of the blocks";
        if (c.hot) {
            // The smaller gap to green lets orange pass as well as red: 255, 140, 20 leads by 115
            // and 235.
            EXPECT_GT(top.r, top.g + 60);
            EXPECT_GT(top.r, top.b + 100);
        } else {
            EXPECT_GT(top.r, 120);
            // Grey means channels close together: 170, 175, 190 differ by 5 and 15.
            EXPECT_LT(std::abs(top.r - top.g), 30);
            EXPECT_LT(std::abs(top.g - top.b), 40);
        }
    }
}

TEST_F(TrackScenesWindowTest, EachSlideShowsAnotherPicture) {
    ASSERT_TRUE(engine::LoadSceneNow(*world, "Showroom"));
    const PngImage first = Screenshot("slide1");
    engine::FindObjectOfType<Showroom>()->ChangeSlide(1);
    const PngImage second = Screenshot("slide2");
    // The first picture needs content of its own, or a blank one followed by a drawn one would
    // count as a change.
    EXPECT_GT(first.RowsWithContent(), 100);
    // 540 * 960 / 20 is 25920 pixels, a twentieth of the window.
    EXPECT_GT(first.DifferentPixels(second), 540 * 960 / 20);
}
#endif
