#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/App.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/Backdrop.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraProjection.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"
#include "tests/platform/ColoredMaterial.h"
#include "tests/platform/PngImage.h"
#include "tests/platform/VirtualDisplay.h"

namespace engine {
namespace {

using testing::Colored;
using testing::PngImage;

// Channels are compared with each other, not with an exact colour, so shading may change the
// brightness: (200, 60, 50) passes, (200, 120, 50) does not.
bool Reddish(glm::ivec3 c) { return c.r > 150 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool Greenish(glm::ivec3 c) { return c.g > 120 && c.g > 2 * c.r && c.g > 2 * c.b; }
bool SkyBlue(glm::ivec3 c) { return c.b > 180 && c.b > c.r + 40; }
bool Dark(glm::ivec3 c) { return c.r < 60 && c.g < 60 && c.b < 60; }
// Nearly equal channels keep the sky out: SkyBlue needs blue more than 40 above red, while here
// the two differ by less than 20. Values up to 119 let smoothed edges count as well.
bool DarkGrey(glm::ivec3 c) { return c.r < 120 && glm::abs(c.r - c.b) < 20 && glm::abs(c.r - c.g) < 20; }

// A world seen by a camera at z = -10 looking along +z, drawn into a screenshot.
class WindowRenderTest : public ::testing::Test {
protected:
    World world;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gatefall-window-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        GATEFALL_REQUIRE_DISPLAY();
        std::filesystem::create_directories(folder);
        SceneObject& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        camera.GetTransform().SetPosition({0, 0, -10});
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    MeshRenderer& AddMesh(const std::string& mesh, glm::vec3 position, glm::vec4 color) {
        SceneObject& object = world.CreateObject(mesh);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material = Colored(color);
        return renderer;
    }
    SceneObject& AddCanvasElement(Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
        SceneObject& element = world.CreateObject("Element", &parent);
        auto& rect = element.AddComponent<UiRect>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        // With no extra size the element covers exactly the area between its anchors, which are
        // fractions of the parent with y counted from the bottom.
        rect.sizeDelta = {0, 0};
        return element;
    }
    PngImage Screenshot(glm::ivec2 windowSize = {540, 960}) {
        AppOptions options;
        options.windowSize = windowSize;
        options.screenshot = folder / "shot.png";
        options.frames = 2;
        EXPECT_EQ(RunApp(world, options), 0);
        auto image = PngImage::Load(options.screenshot);
        EXPECT_TRUE(image) << "no screenshot at " << options.screenshot;
        // A missing picture has already been reported above; an empty image lets the function
        // still return a value.
        return image.value_or(PngImage{});
    }
    // Where a world point lands in a 540 x 960 picture (pixels from the top left).
    glm::ivec2 PixelOf(glm::vec3 world) const {
        // These numbers have to agree with the camera made in SetUp, or the tests look at the
        // wrong pixels. The quaternion is written with w first, so it stands for no rotation.
        const glm::mat4 view = ViewMatrix({0, 0, -10}, glm::quat(1, 0, 0, 0));
        const glm::mat4 projection = ProjectionMatrix(60.0f, 9.0f / 16.0f, 0.3f, 1000.0f);
        // The result is optional and used directly, so only points in front of the camera may be
        // passed.
        const glm::vec3 at = *WorldToScreenPoint(view, projection, world, {540, 960});
        // Screen points count y from the bottom, pictures from the top. At (2, 0, 0) half the view
        // is 3.25 wide, so x is 270 + 270 * 2 / 3.25 = 436 and y is 960 - 480 = 480.
        return {static_cast<int>(at.x), 960 - static_cast<int>(at.y)};
    }
};

TEST_F(WindowRenderTest, DrawsTheSceneAsTheCameraSeesItOverTheSky) {
    AddMesh("Cube", {2, 0, 0}, {1, 0.1f, 0.1f, 1});
    AddMesh("Sphere", {-2, 0, 0}, {0.1f, 0.9f, 0.2f, 1});
    const PngImage image = Screenshot();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    const glm::ivec2 cube = PixelOf({2, 0, 0}), sphere = PixelOf({-2, 0, 0});
    EXPECT_GT(cube.x, 270) << "world +x is on the right";
    EXPECT_TRUE(Reddish(image.At(cube.x, cube.y)));
    EXPECT_TRUE(Greenish(image.At(sphere.x, sphere.y)));
    EXPECT_TRUE(SkyBlue(image.At(270, 10)));
    EXPECT_GT(image.At(270, 950).r, image.At(270, 10).r) << "the sky lightens towards the horizon";
}

TEST_F(WindowRenderTest, LabelsInTheSceneShowTheirText) {
    SceneObject& label = world.CreateObject("HpText");
    auto& text = label.AddComponent<RichText>();
    text.text = "88";
    text.fontSize = 20.0f;
    text.bold = true;
    const PngImage image = Screenshot();
    const glm::ivec2 centre = PixelOf({0, 0, 0});
    int dark = 0, light = 0;
    // Counting over a box of 200 by 120 pixels keeps the check independent of the exact shape of
    // the letters.
    for (int y = centre.y - 60; y < centre.y + 60; ++y)
        for (int x = centre.x - 100; x < centre.x + 100; ++x) {
            dark += DarkGrey(image.At(x, y)) ? 1 : 0;
            light += image.At(x, y).r > 230 && image.At(x, y).g > 230 ? 1 : 0;
        }
    EXPECT_GT(dark, 100) << "the letters' outline";
    EXPECT_GT(light, 100) << "the letters";
}

TEST_F(WindowRenderTest, WideWindowShowsThePictureBetweenBars) {
    const PngImage image = Screenshot({1000, 960});
    ASSERT_EQ(image.width, 1000);
    // The picture keeps its 9 to 16 shape: 960 high makes it 540 wide and leaves a bar of (1000 -
    // 540) / 2 = 230 pixels on each side. Columns 100 and 900 lie in the bars, 500 in the picture.
    EXPECT_TRUE(Dark(image.At(100, 480)));
    EXPECT_TRUE(Dark(image.At(900, 480)));
    EXPECT_TRUE(SkyBlue(image.At(500, 10)));
}

TEST_F(WindowRenderTest, CanvasDrawsImagesTextsFillsAndFadesOverTheScene) {
    // Reaches 10 units each way, well past the 3.25 by 5.77 the camera sees, so red fills the view
    // behind the canvas.
    AddMesh("Cube", {0, 0, 0}, {1, 0.1f, 0.1f, 1}).GetTransform().SetLocalScale({20, 20, 1});
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // A green bar over the lower half of the screen, filled halfway from the left.
    auto& bar = AddCanvasElement(canvas.GetTransform(), {0, 0}, {1, 0.5f}).AddComponent<Image>();
    bar.color = {0.1f, 0.9f, 0.2f, 1};
    // The bar takes rows 480 to 959 and its fill ends at column 270, so (60, 900) is green and
    // (480, 900) still shows the cube.
    bar.SetFillAmount(0.5f);
    // A faded-out block over the top quarter.
    SceneObject& faded = AddCanvasElement(canvas.GetTransform(), {0, 0.75f}, {1, 1});
    faded.AddComponent<Image>().color = {0.1f, 0.9f, 0.2f, 1};
    // The image itself is opaque, so only the group's alpha can make it vanish.
    faded.AddComponent<CanvasGroup>().alpha = 0.0f;
    // Black letters in the middle.
    auto& text = AddCanvasElement(canvas.GetTransform(), {0, 0.5f}, {1, 0.75f}).AddComponent<RichText>();
    text.text = "×÷";
    text.fontSize = 300.0f;
    text.color = {0, 0, 0, 1};

    const PngImage image = Screenshot();
    EXPECT_TRUE(Greenish(image.At(60, 900)));
    EXPECT_TRUE(Reddish(image.At(480, 900))) << "the unfilled half shows the scene";
    EXPECT_TRUE(Reddish(image.At(270, 60))) << "a group at alpha 0 hides its image";
    int dark = 0;
    // Anchors 0.5 to 0.75, counted from the bottom, are rows 240 to 479 from the top.
    for (int y = 240; y < 480; ++y)
        for (int x = 0; x < 540; ++x) dark += Dark(image.At(x, y)) ? 1 : 0;
    EXPECT_GT(dark, 2000) << "the × and ÷ letters";
}

// A component that loses the window's focus after a few frames and gets it back a while later.
class FocusProbe : public Component {
public:
    // The messages in order, true for a pause and false for its end, so the last entry is the
    // present state.
    std::vector<bool> pauses;
    int updates = 0;
    int updatesWhilePaused = 0;

    void OnUpdate() override {
        ++updates;
        if (!pauses.empty() && pauses.back()) ++updatesWhilePaused;
        if (updates == 3) Push(SDL_WINDOWEVENT_FOCUS_LOST, SDL_GetWindowID(SDL_GL_GetCurrentWindow()));
    }
    void OnPause(bool paused) override {
        pauses.push_back(paused);
        if (paused) {
            SDL_InitSubSystem(SDL_INIT_TIMER);
            // The timer runs on a thread of its own, which has no current window: take its id now.
            static Uint32 window = 0;
            window = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
            SDL_AddTimer(
                300,
                [](Uint32, void*) -> Uint32 {
                    Push(SDL_WINDOWEVENT_FOCUS_GAINED, window);
                    return 0;
                },
                nullptr);
            // Ends the run even if the focus never comes back, so a broken pause fails instead of hanging.
            SDL_AddTimer(
                10000,
                [](Uint32, void*) -> Uint32 {
                    Quit();
                    return 0;
                },
                nullptr);
        } else {
            Quit();
        }
    }

private:
    static void Quit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // SDL allows events to be pushed from other threads, which the timer callbacks rely on.
        SDL_PushEvent(&quit);
    }
    static void Push(SDL_WindowEventID kind, Uint32 window) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(kind);
        e.window.windowID = window;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowRenderTest, LosingFocusPausesTheWorldUntilItComesBack) {
    auto& probe = world.CreateObject("Probe").AddComponent<FocusProbe>();
    // The options set no number of frames; the probe's own quit event ends the run.
    EXPECT_EQ(RunApp(world, {}), 0);
    // The quit at the end is heard as one more pause.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false, true}));
    // One frame for the lost focus and one for the quit. A world that kept running through the 300
    // ms would count many more.
    EXPECT_EQ(probe.updatesWhilePaused, 2) << "only the frames that tell of a pause run";
}

// However it is drawn (its body, its blob shadow on the floor, its shadow on the wall behind), a
// human costs one instance at most (its record), and a bigger crowd no more draw calls.
TEST_F(WindowRenderTest, ABiggerCrowdCostsOneInstancePerHumanAndNoMoreDrawCalls) {
    std::string error;
    auto desktop = SdlWindow::Open({"Gatefall", {540, 960}, true}, error);
    ASSERT_TRUE(desktop) << error;
    Camera::Main()->GetTransform().SetPosition({0, 0, -40});  // far enough back to see the whole crowd
    world.CreateObject("Backdrop").AddComponent<Backdrop>().GetTransform().SetPosition({0, 0, 10});
    AddMesh("GateFloor", {0, -8, 0}, {1, 0.5f, 0.2f, 1}).receiveShadows = true;
    auto addHumans = [this](int count) {
        for (int i = 0; i < count; ++i) {
            MeshRenderer& human = AddMesh("Human", {(i % 40) * 0.3f - 6, (i / 40) * 0.4f - 5, 0}, {0.2f, 0.5f, 1, 1});
            human.blobShadowSize = 1.7f;
            human.GetSceneObject().AddComponent<Animator>().SetTrigger("StartRunning");
        }
    };
    auto draw = [&] {
        world.Frame(1.0f / 60);
        desktop->Draw(world);
        return desktop->GetRenderer().Stats();
    };
    const RenderStats none = draw();
    addHumans(100);
    const RenderStats hundred = draw();
    addHumans(900);
    const RenderStats thousand = draw();
    EXPECT_GT(hundred.instances, none.instances);
    EXPECT_LE(hundred.instances, none.instances + 100);
    EXPECT_LE(thousand.instances, hundred.instances + 900);
    EXPECT_EQ(thousand.drawCalls, hundred.drawCalls);
}

// What stands out of the sky in a box of the picture: its pixels, its height and the mean
// colours of the top and bottom quarters of its rows (a human's head and feet).
struct Figure {
    int pixels = 0, top = 0, bottom = -1;
    glm::vec3 head{0.0f}, feet{0.0f};
};

Figure FigureIn(const PngImage& image, glm::ivec2 centre, int reach) {
    auto standsOut = [&](int x, int y) {
        const glm::ivec3 c = image.At(x, y), sky = image.At(0, y);  // the sky is the same along a row
        return glm::abs(c.r - sky.r) + glm::abs(c.g - sky.g) + glm::abs(c.b - sky.b) > 60;
    };
    Figure figure;
    figure.top = centre.y + reach;
    for (int y = centre.y - reach; y <= centre.y + reach; ++y)
        for (int x = centre.x - reach; x <= centre.x + reach; ++x) {
            if (!standsOut(x, y)) continue;
            ++figure.pixels;
            figure.top = std::min(figure.top, y);
            figure.bottom = std::max(figure.bottom, y);
        }
    const int quarter = (figure.bottom - figure.top + 1) / 4;
    int headPixels = 0, feetPixels = 0;
    for (int y = figure.top; y <= figure.bottom; ++y)
        for (int x = centre.x - reach; x <= centre.x + reach; ++x) {
            if (!standsOut(x, y)) continue;
            const glm::vec3 c(image.At(x, y));
            if (y < figure.top + quarter) figure.head += c, ++headPixels;
            if (y > figure.bottom - quarter) figure.feet += c, ++feetPixels;
        }
    figure.head /= std::max(headPixels, 1);
    figure.feet /= std::max(feetPixels, 1);
    return figure;
}

// Either side of the size where a human turns from its mesh to its card, the two read the same:
// as big, as tall, the head in skin and the legs in the shade of the material, standing,
// running or tumbling (its cards still hold all of it). At 831 pixels of focal length, a human
// three units tall turns at 39 units away.
TEST_F(WindowRenderTest, AHumanOnItsCardReadsAsItsMeshCloseUp) {
    const float card = 39.6f, mesh = 38.4f;  // 63 and 65 pixels a unit
    struct Pair {
        float y;
        bool running;
        float tilt;  // degrees about the camera's view
    };
    const Pair pairs[] = {{4.0f, false, 0.0f}, {-4.0f, true, 0.0f}, {0.0f, true, 35.0f}};
    for (const Pair& pair : pairs)
        for (const float depth : {card, mesh}) {
            MeshRenderer& human =
                AddMesh("Human", {depth == card ? -3.0f : 3.0f, pair.y, depth - 10}, {1, 0.3f, 0.2f, 1});
            human.GetTransform().SetLocalScale({3, 3, 3});
            human.GetTransform().SetEulerAngles({0, 0, pair.tilt});
            if (pair.running) human.GetSceneObject().AddComponent<Animator>().SetTrigger("StartRunning");
        }
    for (int i = 0; i < 3; ++i) world.Frame(0.1f);  // into the run, limbs swung
    const PngImage image = Screenshot();
    for (const Pair& pair : pairs) {
        const Figure onCard = FigureIn(image, PixelOf({-3.0f, pair.y, card - 10}), 45);
        const Figure close = FigureIn(image, PixelOf({3.0f, pair.y, mesh - 10}), 45);
        const float grow = card / mesh;  // the card's human is that much smaller on screen
        SCOPED_TRACE(pair.tilt != 0.0f ? "tumbling" : pair.running ? "running" : "standing");
        ASSERT_GT(close.pixels, 300);
        EXPECT_NEAR(onCard.pixels * grow * grow, close.pixels, 0.12f * close.pixels);
        EXPECT_NEAR((onCard.bottom - onCard.top) * grow, close.bottom - close.top, 3.0f);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(onCard.head[c], close.head[c], 25.0f) << "the head, channel " << c;
            EXPECT_NEAR(onCard.feet[c], close.feet[c], 25.0f) << "the feet, channel " << c;
        }
    }
}

// A big crowd's members are drawn from rows of records: each of a crowd of 600 small humans in a
// grid, well past the first row and into a part-filled last one, stands where it was put.
TEST_F(WindowRenderTest, EveryMemberOfABigCrowdIsDrawnWhereItStands) {
    const int columns = 20, rows = 30;
    std::vector<glm::vec3> places;
    for (int i = 0; i < columns * rows; ++i)
        places.push_back({(i % columns) - 9.5f, (i / columns) - 14.5f, 30.0f});  // 21 pixels a unit: cards
    for (const glm::vec3& place : places) AddMesh("Human", place, {1, 0.3f, 0.2f, 1});
    const PngImage image = Screenshot();
    int missing = 0;
    for (const glm::vec3& place : places)
        if (FigureIn(image, PixelOf(place), 4).pixels < 4) ++missing;
    EXPECT_EQ(missing, 0) << "of " << places.size();
}

// The window draws in the configuration its renderer affords, and says which in the log line.
TEST_F(WindowRenderTest, TheWindowHasTheSamplesItsRendererAffords) {
    std::string error;
    auto desktop = SdlWindow::Open({"Gatefall", {540, 960}, true}, error);
    ASSERT_TRUE(desktop) << error;
    const std::string renderer = desktop->Context().RendererName();
    EXPECT_EQ(desktop->Quality().multisamples, QualityFor(renderer).multisamples) << renderer;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_LE(samples, desktop->Quality().multisamples) << renderer;
    EXPECT_NE(desktop->Context().Description().find(renderer), std::string::npos);
}

}  // namespace
}  // namespace engine
#endif
