/*
 * Drives pointer input through a real World and checks which UI element hears it, in what order,
 * and when it becomes a click. The helpers place buttons and images on an overlay canvas, then
 * feed a press or release to the InputState system and run one frame, in which the events are
 * delivered. Button clicks are collected by name in the fixture's list, so most tests tap a point
 * and compare that list. The rest look at event times, stream operators, the pointer-over query
 * and how a button shows its state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/frame_step.h"

namespace engine {
namespace {

// What a game component sees of the same touch in its OnUpdate.
class TouchReader : public Component {
public:
    // Must be set before the first update that sees a touch, since OnUpdate uses it without a
    // check.
    std::vector<std::string>* log = nullptr;
    void OnUpdate() override {
        if (Input::GetMouseButtonDown(0)) log->push_back("update sees down");
        if (Input::GetMouseButtonUp(0)) log->push_back("update sees up");
    }
};

// A game component that takes pointer events itself.
class PressRecorder : public Component, public PointerHandler {
public:
    // Names of the events in the order they arrived, so a test can check both the order and a
    // missing click.
    std::vector<std::string> heard;
    void OnPointerDown(const PointerEvent&) override { heard.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { heard.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { heard.push_back("click"); }
};

// A headless 1080x1920 screen (canvas units are pixels) with one overlay canvas.
class UiEventsTest : public testing::Test {
protected:
    // An element covering [min, min + size] of the canvas, with an image.
    SceneObject& Panel(const std::string& name, glm::vec2 min, glm::vec2 size, Transform* parent = nullptr) {
        // Without a parent the element goes directly on the fixture's canvas.
        SceneObject& object = world.CreateObject(name, parent ? parent : &canvasObject.GetTransform());
        UiRect& rect = object.AddComponent<UiRect>();
        // With anchors and pivot all at zero, the anchored position is the element's minimum
        // corner measured from its parent's. A child at {0, 0} in a parent at {100, 100} therefore
        // starts at {100, 100} on the canvas.
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        rect.anchoredPosition = min;
        rect.sizeDelta = size;
        object.AddComponent<Image>();
        return object;
    }

    // A button whose clicks are counted in `clicks`.
    Button& MakeButton(const std::string& name, glm::vec2 min, glm::vec2 size, Transform* parent = nullptr) {
        Button& button = Panel(name, min, size, parent).AddComponent<Button>();
        // The name is captured by value because the subscription outlives this call. AddTo ends
        // the subscription together with the button.
        button.OnClickAsObservable().Subscribe([this, name](const rx::Unit&) { clicks.push_back(name); }).AddTo(button);
        return button;
    }

    // Queues the press and then runs the frame that delivers it. Press and release thus fall in
    // separate frames, and even the shortest tap lasts one frame.
    void Press(glm::vec2 at) {
        world.GetSystem<engine::InputState>().PointerDown(at);
        world.Frame(kFrame);
    }
    void Release(glm::vec2 at) {
        world.GetSystem<engine::InputState>().PointerUp(at);
        world.Frame(kFrame);
    }
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }

    // The world is declared first because the canvas references below are created from it.
    World world;
    SceneObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    std::vector<std::string> clicks;
};

TEST_F(UiEventsTest, ACanvasBringsTheUiEventSystem) { EXPECT_TRUE(world.FindSystem<UiEvents>()); }

TEST_F(UiEventsTest, AClickNeedsPressAndReleaseOverTheSameButton) {
    // A covers x 100 to 300 and B covers x 400 to 600, both at y 100 to 200. The third point is
    // outside both.
    const glm::vec2 onA{150, 150}, onB{450, 150}, nowhere{900, 1500};
    const struct {
        const char* name;
        glm::vec2 press, release;
        std::vector<std::string> clicks;
    } cases[] = {
        {"press and release on A", onA, onA, {"A"}},
        {"press on A, slide within A", onA, onA + glm::vec2(40, -40), {"A"}},
        {"press on A, release outside", onA, nowhere, {}},
        {"press outside, release on A", nowhere, onA, {}},
        {"press on A, release on B", onA, onB, {}},
    };
    MakeButton("A", {100, 100}, {200, 100});
    MakeButton("B", {400, 100}, {200, 100});
    for (const auto& c : cases) {
        // The buttons are shared by all cases, so clicks of the previous case have to be dropped
        // first.
        clicks.clear();
        Press(c.press);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(UiEventsTest, PointerUpReachesThePressedButtonWhereverTheReleaseIs) {
    Button& button = MakeButton("A", {100, 100}, {200, 100});
    std::vector<std::string> events;
    button.OnPointerDownAsObservable().Subscribe([&](const PointerEvent&) { events.push_back("down"); }).AddTo(button);
    button.OnPointerUpAsObservable()
        .Subscribe([&](const PointerEvent& e) { events.push_back(e.hit ? "up over something" : "up over nothing"); })
        .AddTo(button);
    Press({150, 150});
    Release({900, 1500});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up over nothing"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, TheLaterSiblingIsOnTop) {
    MakeButton("Under", {100, 100}, {400, 400});
    MakeButton("Over", {200, 200}, {100, 100});
    // The first point lies in both buttons and the second only in the lower one, which shows that
    // the lower button does work where it is not covered.
    Tap({250, 250});
    Tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(UiEventsTest, AChildIsOnTopOfItsParent) {
    Button& parent = MakeButton("Parent", {100, 100}, {400, 400});
    // The child covers 100 to 200 on the canvas, so the tapped point lies inside both buttons.
    MakeButton("Child", {0, 0}, {100, 100}, &parent.GetTransform());
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Child"});
}

TEST_F(UiEventsTest, AHigherSortingOrderCanvasIsOnTopWhateverItsAge) {
    SceneObject& dialogObject = world.CreateObject("Dialog");
    Canvas& dialog = dialogObject.AddComponent<Canvas>();
    MakeButton("OnDialog", {100, 100}, {200, 200}, &dialogObject.GetTransform());
    // This button is the newest, yet it loses the first tap: the order of the canvases decides
    // before the order of the elements in them.
    MakeButton("OnFirstCanvas", {100, 100}, {200, 200});
    Tap({150, 150});
    canvas.sortingOrder = 5;
    Tap({150, 150});
    // Now both orders are 5 and age decides again, so the dialog is back on top.
    dialog.sortingOrder = 5;
    Tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"OnDialog", "OnFirstCanvas", "OnDialog"}))
        << "equal orders: the canvas made later is on top";
}

TEST_F(UiEventsTest, OverlaysAreAboveCameraCanvases) {
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    SceneObject& resultObject = world.CreateObject("ResultDialog");
    Canvas& result = resultObject.AddComponent<Canvas>();
    MakeButton("Overlay", {100, 100}, {200, 200});
    // Made last and on the newer canvas, so it would win as an overlay. Only the camera mode set
    // below puts it under the other canvas.
    MakeButton("InFrontOfCamera", {100, 100}, {200, 200}, &resultObject.GetTransform());
    result.worldCamera = &camera;
    result.renderMode = RenderMode::ScreenSpaceCamera;
    result.planeDistance = 20;
    Tap({150, 150});
    result.worldCamera = nullptr;  // without its camera it draws as an overlay, and is the newer one
    Tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Overlay", "InFrontOfCamera"}));
}

TEST_F(UiEventsTest, AGraphicWithoutHandlerBlocksWhatIsBeneath) {
    MakeButton("Under", {100, 100}, {200, 200});
    // The cover has an image but nothing that handles pointer events. It still takes the hit, and
    // the tap does not go on to the button behind it.
    Panel("Cover", {0, 0}, {1080, 1920});
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, ACanvasGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    MakeButton("Under", {100, 100}, {200, 200});
    SceneObject& cover = Panel("Cover", {0, 0}, {1080, 1920});
    CanvasGroup& group = cover.AddComponent<CanvasGroup>();
    // The child has no group of its own, so it lets the pointer through only because the group on
    // its parent counts for it too.
    Panel("CoverChild", {100, 100}, {300, 300}, &cover.GetTransform());
    group.blocksRaycasts = false;
    Tap({150, 150});
    group.blocksRaycasts = true;
    Tap({150, 150});
    // One click from two taps: the first went through, and the second was stopped once the group
    // blocked again.
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(UiEventsTest, ARaycastTargetOffLetsThePointerThrough) {
    MakeButton("Under", {100, 100}, {200, 200});
    // Only the flag differs from a cover that blocks: this image also fills the whole screen and
    // lies on top.
    Panel("Label", {0, 0}, {1080, 1920}).GetComponent<Image>()->raycastTarget = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(UiEventsTest, ATextOnAButtonPassesThePressToTheButton) {
    Button& button = MakeButton("Button", {100, 100}, {300, 100});
    SceneObject& label = world.CreateObject("Label", &button.GetTransform());
    // The label handles no pointer events itself, so the tap has to end at the button that is its
    // parent.
    label.AddComponent<Text>().text = "COLLECT";
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(UiEventsTest, NothingInteractableMeansNoClickAndNoPress) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    int presses = 0;
    button.OnPointerDownAsObservable().Subscribe([&](const PointerEvent&) { ++presses; }).AddTo(button);
    // The group is on the canvas object, so it reaches the button through the hierarchy.
    CanvasGroup& group = canvasObject.AddComponent<CanvasGroup>();

    button.interactable = false;
    Tap({150, 150});
    button.interactable = true;
    // The button's own flag is on again here, so the group alone has to stop the press.
    group.interactable = false;
    Tap({150, 150});
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(clicks.empty());
    group.interactable = true;
    // With both flags on, the same tap gives one press and one click, so the silence before did
    // not come from a missed position.
    Tap({150, 150});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(UiEventsTest, AButtonMadeNonInteractableMidPressDoesNotClick) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    Press({150, 150});
    // The press was already accepted, so the flag has to be looked at again when the pointer is
    // released.
    button.interactable = false;
    Release({150, 150});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, ACanceledTouchGivesPointerUpButNoClick) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    int ups = 0;
    button.OnPointerUpAsObservable().Subscribe([&](const PointerEvent&) { ++ups; }).AddTo(button);
    Press({150, 150});
    // The pointer never left the button, so only the cancel can account for the missing click. The
    // up event is still sent, which lets a handler end what it began on the press.
    world.GetSystem<engine::InputState>().PointerCancel();
    world.Frame(kFrame);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, AButtonHiddenMidPressHearsNothingMoreAndComesBackUnpressed) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    int ups = 0;
    button.OnPointerUpAsObservable().Subscribe([&](const PointerEvent&) { ++ups; }).AddTo(button);
    Press({150, 150});
    EXPECT_EQ(button.CurrentState(), Button::State::Pressed);
    // The release happens while the button is inactive and is not kept for later. After
    // reactivation the state must be Normal, or the button would stay pressed with no release to
    // come.
    button.GetSceneObject().SetActive(false);
    Release({150, 150});
    button.GetSceneObject().SetActive(true);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(button.CurrentState(), Button::State::Normal);
}

TEST_F(UiEventsTest, AnInactiveCanvasTakesNoPointer) {
    MakeButton("Button", {100, 100}, {200, 200});
    canvasObject.SetActive(false);
    Tap({150, 150});
    canvasObject.SetActive(true);
    // The same tap works once the canvas is active, so the first was lost to the inactive canvas
    // and not to its position.
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(UiEventsTest, ADestroyedButtonTakesNoMoreClicks) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    bool completed = false;
    // The second callback runs when the stream completes, which is how a subscriber learns that
    // the button is gone.
    button.OnClickAsObservable().Subscribe([](const rx::Unit&) {}, [&] { completed = true; }).AddTo(button);
    Destroy(&button.GetSceneObject());
    // Destruction is finished by the end of this frame, so the tap below meets a canvas without
    // the button.
    world.Frame(kFrame);
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(completed) << "its streams end with it";
}

TEST_F(UiEventsTest, PointerEventsComeInOrderBeforeAnyUpdateSeesTheTouch) {
    std::vector<std::string> log;
    // Made before the UI, so it would update first if order followed creation.
    SceneObject& reader = world.CreateObject("Reader");
    reader.AddComponent<TouchReader>().log = &log;
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    button.OnPointerDownAsObservable().Subscribe([&](const PointerEvent&) { log.push_back("down"); }).AddTo(button);
    button.OnPointerUpAsObservable().Subscribe([&](const PointerEvent&) { log.push_back("up"); }).AddTo(button);
    button.OnClickAsObservable().Subscribe([&](const rx::Unit&) { log.push_back("click"); }).AddTo(button);
    // Without this frame the press would arrive in the reader's very first frame. Running it
    // beforehand leaves only the order within a frame to be tested.
    world.Frame(kFrame);  // the reader starts
    Tap({150, 150});
    // Within one frame the pointer events come first and the updates follow. On the release, up
    // comes before click.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "update sees down", "up", "click", "update sees up"}));
}

TEST_F(UiEventsTest, PointerEventsTellWhenThePressBeganAndEnded) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    std::vector<PointerEvent> downs, ups;
    button.OnPointerDownAsObservable().Subscribe([&](const PointerEvent& e) { downs.push_back(e); }).AddTo(button);
    button.OnPointerUpAsObservable().Subscribe([&](const PointerEvent& e) { ups.push_back(e); }).AddTo(button);
    Press({150, 150});
    // Press has already run one frame, so with these 29 the release is handled 30 frames after the
    // press: 30 / 60 = 0.5 s.
    Hold(29);
    Release({160, 140});
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_DOUBLE_EQ(downs[0].time, downs[0].pressTime);
    // The up event carries the time and position of its press along with its own, so a handler can
    // measure a hold without storing anything.
    EXPECT_DOUBLE_EQ(ups[0].pressTime, downs[0].time);
    EXPECT_NEAR(ups[0].time - ups[0].pressTime, 0.5, 1e-6) << "30 frames of 1/60 s";
    EXPECT_EQ(ups[0].pressPosition, glm::vec2(150, 150));
    EXPECT_EQ(ups[0].position, glm::vec2(160, 140));
    EXPECT_EQ(ups[0].hit.Get(), &button.GetSceneObject());
}

TEST_F(UiEventsTest, PressLengthsPairWithClicksThroughTheStreamOperators) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    // Zip pairs by count: the first down with the first up, the second with the second. Each
    // result is the length of one press in seconds.
    const auto lengths = button.OnPointerDownAsObservable().Zip(
        button.OnPointerUpAsObservable(),
        [](const PointerEvent& down, const PointerEvent& up) { return up.time - down.time; });
    std::vector<double> taps;
    // Joins each click with the length of its press, which works by count because every press here
    // ends in a click. First completes the chain after one accepted length, and
    // RepeatUntilDestroyed subscribes anew for the next. A rejected length does not complete it,
    // so the chain simply waits on.
    button.OnClickAsObservable()
        .Zip(lengths, [](const rx::Unit&, double length) { return length; })
        .Where([](double length) { return length > 0.0 && length < 1.0; })
        .First()
        .RepeatUntilDestroyed(button)
        .Subscribe([&](double length) { taps.push_back(length); })
        .AddTo(button);
    Press({150, 150});
    Hold(29);
    Release({150, 150});  // 0.5 s
    Press({150, 150});
    // One frame from Press and these 71 make 72 frames, or 1.2 s, which Where rejects.
    Hold(71);
    Release({150, 150});  // 1.2 s: too long
    Tap({150, 150});      // one frame
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_NEAR(taps[0], 0.5, 1e-6);
    EXPECT_NEAR(taps[1], 1.0 / 60.0, 1e-6);
}

TEST_F(UiEventsTest, EveryHandlerOnTheObjectHearsTheEvents) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    // Sits beside the Button on the same object, and neither may keep an event from the other.
    auto& recorder = button.GetSceneObject().AddComponent<PressRecorder>();
    Tap({150, 150});
    Press({150, 150});
    Release({900, 900});
    // The second press is released outside, so the recorder hears down and up but no click, just
    // as the button does.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"down", "up", "click", "down", "up"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(UiEventsTest, PointerOverUiIsTrueOverARaycastTargetOnly) {
    Panel("Panel", {100, 100}, {200, 200});
    // Only moves the pointer, without pressing. The frame that follows lets the UI take in the new
    // position before the query.
    world.GetSystem<engine::InputState>().PointerMove({150, 150});
    world.Frame(kFrame);
    EXPECT_TRUE(UiEvents::IsPointerOverGameObject());
    world.GetSystem<engine::InputState>().PointerMove({700, 700});
    world.Frame(kFrame);
    EXPECT_FALSE(UiEvents::IsPointerOverGameObject());
}

TEST(UiEventsWithoutUi, ThePointerIsOverNothing) {
    // No canvas is made in this world, and the query must still answer false instead of failing.
    World world;
    EXPECT_FALSE(UiEvents::IsPointerOverGameObject());
}

TEST_F(UiEventsTest, AButtonShowsItsStateOnItsTargetGraphic) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    Image& image = *button.GetComponent<Image>();
    Press({150, 150});
    EXPECT_EQ(image.stateTint, button.pressedColor);
    Release({150, 150});
    EXPECT_EQ(image.stateTint, button.normalColor);
    button.interactable = false;
    // The change of the flag shows on the image only after a frame has run.
    world.Frame(kFrame);
    EXPECT_EQ(image.stateTint, button.disabledColor);
    // The tint multiplies the image's own colour, whose alpha is 1 here, so the drawn alpha equals
    // that of the disabled colour.
    EXPECT_FLOAT_EQ(image.DrawColor().a, button.disabledColor.a);
}

TEST_F(UiEventsTest, ASpriteSwapButtonShowsItsPressedSpriteOverTheImagesOwn) {
    Button& button = MakeButton("Button", {100, 100}, {200, 200});
    Image& image = *button.GetComponent<Image>();
    // Two empty sprites are enough, because shared pointers compare by the object they point to
    // and not by its content.
    auto own = std::make_shared<Sprite>();
    auto pressed = std::make_shared<Sprite>();
    image.sprite = own;
    button.transition = ButtonTransition::SpriteSwap;
    button.pressedSprite = pressed;
    Press({150, 150});
    EXPECT_EQ(image.DisplayedSprite(), pressed);
    // The pressed sprite is shown over the image's own and does not replace it, so the release has
    // nothing to restore.
    EXPECT_EQ(image.sprite, own) << "code that sets the sprite is not overwritten";
    // In this mode the colours are left out: the tint stays white, which changes nothing when
    // multiplied.
    EXPECT_EQ(image.stateTint, glm::vec4(1.0f));
    Release({150, 150});
    EXPECT_EQ(image.DisplayedSprite(), own);
}

}  // namespace
}  // namespace engine
