/*
 * Pins down the arithmetic that carries sizes and points between the window, the picture inside it
 * and the game's screen, and from the 3D world to that screen. A window size first yields a game
 * screen size and a viewport; insets and pointer positions are then mapped with that same screen
 * size, so the tests call GameScreenSize before mapping. The later tests build view and projection
 * matrices and check where world points land.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/scene/CameraProjection.h"

namespace engine {
namespace {

// The picture's own 9:16 shape. GameScreenSize keeps this width and takes this height as the least
// a screen may have.
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

// The size keeps 9:16 and does not grow past the wanted 540x960. At 1366x700 the height is the
// limit: 540 * 700 / 960 = 393.75, rounded to 394. At 300x1000 the width is: 960 * 300 / 540 =
// 533.3, rounded to 533.
TEST(FirstWindowSizeTest, TheLargestPortraitThatFitsTheUsableArea) {
    const struct {
        const char* name;
        glm::ivec2 usable, expected;
    } cases[] = {
        {"a laptop of 1366x768 less its panel and title bar", {1366, 700}, {394, 700}},
        {"a full HD display", {1920, 1040}, {540, 960}},
        {"a display just tall enough", {1000, 960}, {540, 960}},
        {"a narrow column", {300, 1000}, {300, 533}},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstWindowSize(c.usable, {540, 960}), c.expected) << c.name;
}

struct LetterboxCase {
    const char* name;
    glm::ivec2 window;
    Viewport expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FillsATallerWindowAndBarsTheSidesOfAWiderOne) {
    EXPECT_EQ(LetterboxViewport(GetParam().window), GetParam().expected);
}

// Bars split what the picture leaves over: at 1000x960 it is 960 * 9 / 16 = 540 wide, which leaves
// (1000 - 540) / 2 = 230 a side. At 541x960 the one spare pixel halves to 0. The names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(LetterboxCase{"Portrait", {540, 960}, {0, 0, 540, 960}},
                                           LetterboxCase{"Wide", {1000, 960}, {230, 0, 540, 960}},
                                           LetterboxCase{"Tall", {540, 1200}, {0, 0, 540, 1200}},
                                           LetterboxCase{"PhoneOf19To9", {1170, 2532}, {0, 0, 1170, 2532}},
                                           LetterboxCase{"AHairWiderThanThePicture", {541, 960}, {0, 0, 540, 960}},
                                           LetterboxCase{"Square", {800, 800}, {175, 0, 450, 800}},
                                           LetterboxCase{"Minimised", {0, 0}, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The height is 1080 * window height / window width, but no less than 1920: 390x844 gives 2337.2,
// while 1920x1080 would give 607.5 and so keeps 1920. A 0x0 window has no ratio to take and falls
// back to the same size.
TEST(GameScreenSizeTest, KeepsTheWidthAndGrowsWithTheWindowsHeight) {
    const struct {
        const char* name;
        glm::ivec2 window;
        glm::vec2 expected;
    } cases[] = {
        {"the picture's own shape", {540, 960}, {1080, 1920}},
        {"a phone of 390x844", {390, 844}, {1080, 1080.0f * 844 / 390}},
        {"a phone of 412x915 at its pixel ratio", {1082, 2402}, {1080, 1080.0f * 2402 / 1082}},
        {"a landscape window, barred at the sides", {1920, 1080}, {1080, 1920}},
        {"a minimised window", {0, 0}, {1080, 1920}},
    };
    for (const auto& c : cases) {
        const glm::vec2 size = GameScreenSize(c.window, kScreen);
        EXPECT_NEAR(size.x, c.expected.x, 0.01f) << c.name;
        EXPECT_NEAR(size.y, c.expected.y, 0.01f) << c.name;
    }
}

// An inset first loses the width of the bar on its side, stopping at zero, and is then scaled. In
// the 500x800 window the picture is 450 wide with bars of 25, so a 50 pixel notch reaches 25 into
// the picture, or 25 * 1080 / 450 = 60 game pixels.
TEST(SafeInsetsTest, TheSystemsEdgesInTheGamesPixelsLessWhatABarKeepsClear) {
    const struct {
        const char* name;
        glm::ivec2 window;
        ScreenInsets windowInsets, expected;
    } cases[] = {
        {"a notched phone's top and home bar",
         {390, 844},
         {0, 0, 47, 34},
         {0, 0, 47 * 1080.0f / 390, 34 * 1080.0f / 390}},
        {"a landscape notch inside the side bar", {900, 400}, {47, 47, 0, 21}, {0, 0, 0, 21 * 1920.0f / 400}},
        {"a notch wider than the side bar", {500, 800}, {50, 0, 0, 0}, {25 * 1080.0f / 450, 0, 0, 0}},
        {"no insets", {540, 960}, {}, {}},
    };
    for (const auto& c : cases) {
        const ScreenInsets got = WindowInsetsToGameScreen(c.windowInsets, c.window, GameScreenSize(c.window, kScreen));
        EXPECT_NEAR(got.left, c.expected.left, 0.01f) << c.name;
        EXPECT_NEAR(got.right, c.expected.right, 0.01f) << c.name;
        EXPECT_NEAR(got.top, c.expected.top, 0.01f) << c.name;
        EXPECT_NEAR(got.bottom, c.expected.bottom, 0.01f) << c.name;
    }
}

struct PointerCase {
    const char* name;
    glm::ivec2 window;
    glm::vec2 windowPoint;  // origin top left
    glm::vec2 expected;     // game pixels, origin bottom left
};
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerMappingTest : public ::testing::TestWithParam<PointerCase> {};

// The bar is taken off before scaling and y is flipped. For (115, 480) in a 1000x960 window, x is
// (115 - 230) * 1080 / 540 = -230 and y is (960 - 480) * 2 = 960. Points over a bar are not
// clamped to the picture's edge.
TEST_P(PointerMappingTest, ReachesTheGameInItsScreenPixels) {
    const glm::vec2 screen = GameScreenSize(GetParam().window, kScreen);
    const glm::vec2 at = WindowToGameScreen(GetParam().windowPoint, GetParam().window, screen);
    EXPECT_NEAR(at.x, GetParam().expected.x, 0.01f);
    EXPECT_NEAR(at.y, GetParam().expected.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Points, PointerMappingTest,
                         ::testing::Values(PointerCase{"TopLeftIsTheTopOfTheScreen", {540, 960}, {0, 0}, {0, 1920}},
                                           PointerCase{"BottomRight", {540, 960}, {540, 960}, {1080, 0}},
                                           PointerCase{"Centre", {540, 960}, {270, 480}, {540, 960}},
                                           PointerCase{"WideWindowPictureEdge", {1000, 960}, {230, 960}, {0, 0}},
                                           PointerCase{"WideWindowCentre", {1000, 960}, {500, 480}, {540, 960}},
                                           PointerCase{
                                               "OverTheLeftBarIsOffScreen", {1000, 960}, {115, 480}, {-230, 960}},
                                           PointerCase{"TallWindowTop", {540, 1200}, {270, 0}, {540, 2400}},
                                           PointerCase{"TallWindowBottomRight", {540, 1200}, {540, 1200}, {1080, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera at the origin looking along +z with a 60 degree view, 9:16.
class WorldLabelProjectionTest : public ::testing::Test {
protected:
    // GLM's quaternion constructor takes w first, so this is the identity rotation.
    glm::mat4 view = ViewMatrix(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    glm::mat4 projection = ProjectionMatrix(60.0f, 9.0f / 16.0f, 0.3f, 1000.0f);

    // Dereferences the result unchecked, so pass it points ahead of the camera; those behind give
    // no value.
    glm::vec3 Project(glm::vec3 world) const { return *WorldToScreenPoint(view, projection, world, kScreen); }
};

// The z that comes back is the distance in world units, not a depth between 0 and 1.
TEST_F(WorldLabelProjectionTest, PointAheadLandsInTheCentreAtItsDistance) {
    const glm::vec3 at = Project({0, 0, 10});
    EXPECT_NEAR(at.x, 540.0f, 0.01f);
    EXPECT_NEAR(at.y, 960.0f, 0.01f);
    EXPECT_NEAR(at.z, 10.0f, 1e-4f);
}

TEST_F(WorldLabelProjectionTest, WorldRightAndUpStayScreenRightAndUp) {
    EXPECT_GT(Project({1, 0, 10}).x, 540.0f);
    EXPECT_GT(Project({0, 1, 10}).y, 960.0f);
}

TEST_F(WorldLabelProjectionTest, TopOfTheViewIsTheTopOfTheScreen) {
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(Project({0, halfHeight, 10}).y, 1920.0f, 0.1f);
    EXPECT_NEAR(Project({halfHeight * 9.0f / 16.0f, 0, 10}).x, 1080.0f, 0.1f);
}

// The camera's own position has no place either: the perspective divide there would be by zero.
TEST_F(WorldLabelProjectionTest, PointBehindTheCameraHasNoPlace) {
    EXPECT_FALSE(WorldToScreenPoint(view, projection, {0, 0, -5}, kScreen));
    EXPECT_FALSE(WorldToScreenPoint(view, projection, {0, 0, 0}, kScreen));
}

// A taller screen sees the picture's width of the world and more of it above and below.
TEST(CameraMathTest, ANarrowerScreenKeepsTheWidthAndSeesTaller) {
    const glm::mat4 view = ViewMatrix(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 9.0f / 16.0f;
    const struct {
        const char* name;
        float aspect;
        float heightSeen;  // of the picture's
    } cases[] = {
        {"the picture's shape", 9.0f / 16.0f, 1.0f},
        {"a phone of 9:19.5", 9.0f / 19.5f, 19.5f / 16.0f},
        {"a wider window sees what the picture sees", 3.0f / 4.0f, 1.0f},
    };
    // At 9:19.5 the screen is 1080 * 19.5 / 9 = 2340 high, and a point 5.77 * 19.5 / 16 = 7.04 up
    // at distance 10 lands on its top edge.
    for (const auto& c : cases) {
        const glm::vec2 screen(1080.0f, 1080.0f / c.aspect);
        const glm::mat4 projection = ProjectionMatrix(60.0f, c.aspect, 0.3f, 1000.0f);
        const auto right = WorldToScreenPoint(view, projection, {halfWidth, 0, 10}, screen);
        const auto top = WorldToScreenPoint(view, projection, {0, halfHeight * c.heightSeen, 10}, screen);
        // A wider window keeps the picture's height instead, so the picture's half width is not
        // expected at its right edge.
        if (c.aspect <= 9.0f / 16.0f) {
            EXPECT_NEAR(right->x, screen.x, 0.1f) << c.name;
        }
        EXPECT_NEAR(top->y, screen.y, 0.5f) << c.name;
    }
}

TEST(CameraMathTest, TurnedCameraLooksAlongItsOwnForward) {
    // Yaw 90 degrees turns +z to +x in a left-handed engine.
    const glm::quat turned = QuatFromEuler({0, 90, 0});
    const glm::mat4 view = ViewMatrix({0, 0, 0}, turned);
    const glm::mat4 projection = ProjectionMatrix(60.0f, 9.0f / 16.0f, 0.3f, 1000.0f);
    const auto ahead = WorldToScreenPoint(view, projection, {10, 0, 0}, kScreen);
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->x, 540.0f, 0.01f);
    // Its right is now world -z.
    EXPECT_GT(WorldToScreenPoint(view, projection, {10, 0, -1}, kScreen)->x, 540.0f);
}

// The quad's front is its local -z, which must point back against the camera's view. The camera is
// pitched as well as yawed, so a billboard that followed the yaw alone would give a dot product of
// cos 20 = 0.94 and fail.
TEST(CameraMathTest, BillboardFacesTheCameraAtItsSize) {
    const glm::quat camera = QuatFromEuler({20, 35, 0});
    const glm::mat4 m = BillboardMatrix({1, 2, 3}, camera, {4, 2});
    const glm::vec3 quadFacing = glm::normalize(glm::vec3(m * glm::vec4(0, 0, -1, 0)));
    const glm::vec3 towardsCamera = camera * glm::vec3(0, 0, -1);
    EXPECT_NEAR(glm::dot(quadFacing, towardsCamera), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(m[0])), 4.0f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(m[1])), 2.0f, 1e-5f);
    EXPECT_EQ(glm::vec3(m[3]), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine
#endif
