/*
 * Pins down, with worked values, how layouts become rectangles on the screen. The tests climb from
 * plain functions (LayoutInParent, CanvasScaleFactor, FillRegion) to components in a World, where
 * the Canvas takes its size from InputState and a UiRect is laid out inside its transform parent.
 * Coordinates grow upwards, so a rectangle's min is its bottom left corner. Screen rectangles must
 * follow a change of screen size, insets or transform at once, without a frame; CentredRow is the
 * exception, and its test runs World::Frame before reading positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CentredRow.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Compares edges to within a thousandth, because scaled values such as 3413.333 are not exact in
// float. The label names the failing case, since cases checked in a loop all fail at the same
// place.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << label;
}

// --- Layout against a parent ------------------------------------------------------

struct LayoutCase {
    const char* name;
    // The braces in the tables fill anchorMin, anchorMax, pivot, anchoredPosition and sizeDelta,
    // in that order.
    RectLayout layout;
    Rect expected;  // in the parent's coordinates
};

// The size is the anchors' share of the parent plus sizeDelta; the pivot marks the same fraction
// of the anchored area and of the element, and anchoredPosition shifts it. In the case with a
// corner pivot that is moved, the parent measures 1000 by 2000, so the size is 990 by 1990, the
// pivot lands on (105, 205) and the far corner on (1095, 2195).
TEST(UiLayout, ElementsSitWhereTheirAnchorsPivotAndSizePutThem) {
    // A parent that does not start at the origin, so every offset shows.
    const Rect parent{{100, 200}, {1100, 2200}};
    // Equal anchors span nothing, so sizeDelta is the whole size. With anchors apart it is added
    // to the span: -20 about a centred pivot leaves a margin of 10 on both sides.
    const LayoutCase cases[] = {
        {"centred, fixed size",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {{500, 1150}, {700, 1250}}},
        {"centred, moved by its anchored position",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 30}, {200, 100}},
         {{450, 1180}, {650, 1280}}},
        {"bottom left corner, pivot at its own corner",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {{110, 220}, {210, 270}}},
        {"top right corner, pivot at its own corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {{990, 2140}, {1090, 2190}}},
        {"pivot at the top: the size grows downwards",
         {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 80}},
         {{450, 2120}, {750, 2200}}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {{110, 220}, {1090, 2180}}},
        {"stretched, pivot at a corner and moved",
         {{0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}},
         {{105, 205}, {1095, 2195}}},
        {"bar along the bottom edge", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}}, {{100, 200}, {1100, 350}}},
        {"middle half, moved up",
         {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 100}, {0, 0}},
         {{350, 800}, {850, 1800}}},
        {"stretch layout covers the parent", RectLayout::Stretch(), parent},
    };
    for (const auto& c : cases) ExpectRect(LayoutInParent(parent, c.layout), c.expected, c.name);
}

// --- Canvas scale -----------------------------------------------------------------

struct ScaleCase {
    glm::vec2 screen;
    float scale;
    glm::vec2 canvasUnits;
};

// The scale is the smaller of width / 1080 and height / 1920. For 1536x2048 these are 1.422 and
// 1.067; dividing by 1.067 gives 1440x1920 units, while the larger ratio would leave a height of
// only 1440, less than the reference area needs.
TEST(UiCanvasScale, TheReferenceAreaAlwaysFitsAndTheLongerSideGetsMoreRoom) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1440, 2560}, 4.0f / 3.0f, {1080, 1920}},
        {{1080, 2400}, 1.0f, {1080, 2400}},               // a taller phone: more height, same width
        {{1536, 2048}, 2048.0f / 1920.0f, {1440, 1920}},  // a tablet: more width
        {{1920, 1080}, 0.5625f, {3413.333f, 1920}},       // landscape window
    };
    World world;
    SceneObject& object = world.CreateObject("Canvas");
    const Canvas& canvas = object.AddComponent<Canvas>();
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_NEAR(CanvasScaleFactor(c.screen), c.scale, 1e-4f) << label;
        // One canvas serves all the cases, so the new size must be set before UnitRect is read.
        world.GetSystem<engine::InputState>().SetScreenSize(c.screen);
        ExpectRect(canvas.UnitRect(), {{0, 0}, c.canvasUnits}, label);
    }
}

// A side of zero or less gives 1 and not a zero or negative scale, by which the screen size could
// not sensibly be divided to get canvas units.
TEST(UiCanvasScale, AScreenWithoutAreaKeepsScaleOne) {
    EXPECT_EQ(CanvasScaleFactor({0, 0}), 1.0f);
    EXPECT_EQ(CanvasScaleFactor({1080, 0}), 1.0f);
    EXPECT_EQ(CanvasScaleFactor({-5, 1920}), 1.0f);
}

// --- Elements on the screen --------------------------------------------------------

class UiScreenRect : public testing::Test {
protected:
    // Half the reference size on both sides, so two layout units make one pixel. The body runs
    // after the member initialisers, so the world and its canvas exist by now.
    UiScreenRect() { world.GetSystem<engine::InputState>().SetScreenSize({540, 960}); }  // canvas scale 0.5

    // Tests keep the returned reference while they create further elements, so they rely on
    // components staying where they are in memory.
    UiRect& Element(const std::string& name, Transform* parent, const RectLayout& layout) {
        SceneObject& object = world.CreateObject(name, parent);
        UiRect& rect = object.AddComponent<UiRect>();
        rect.anchorMin = layout.anchorMin;
        rect.anchorMax = layout.anchorMax;
        rect.pivot = layout.pivot;
        rect.anchoredPosition = layout.anchoredPosition;
        rect.sizeDelta = layout.sizeDelta;
        return rect;
    }

    // Must stay the first member: the canvas object and the canvas are created from it, in order
    // of declaration, and the references point into it.
    World world;
    SceneObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    const RectLayout centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
};

// The canvas is 1080x1920 units with its middle at (540, 960), so the panel spans (440, 910) to
// (640, 1010) in units and half of that in pixels.
TEST_F(UiScreenRect, LayoutUnitsAreScaledToPixels) {
    UiRect& panel = Element("Panel", &canvasObject.GetTransform(), centred);
    ExpectRect(panel.ScreenRect(), {{220, 455}, {320, 505}}, "centred panel");
}

// The corner's anchors refer to the panel, not the canvas: its top right is the panel's, (320,
// 505), and 40x20 units take up 20x10 pixels.
TEST_F(UiScreenRect, AChildIsLaidOutInsideItsParent) {
    UiRect& panel = Element("Panel", &canvasObject.GetTransform(), centred);
    UiRect& corner = Element("Corner", &panel.GetTransform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}});
    ExpectRect(corner.ScreenRect(), {{300, 495}, {320, 505}}, "top right corner of the panel");
}

// The transform's position is added on top of the anchored layout and scaled with it: -88 units
// lower the label by 44 pixels, from 455 to 411.
TEST_F(UiScreenRect, LocalPositionMovesTheElementInLayoutUnits) {
    UiRect& label = Element("Label", &canvasObject.GetTransform(), centred);
    label.GetTransform().SetLocalPosition({0, -88, 0});
    ExpectRect(label.ScreenRect(), {{220, 411}, {320, 461}}, "label lowered by 88 units");
}

// The panel's pivot, pixel (270, 480), stays put while its 100x50 pixels become 200x100. The child
// inherits the factor, so its 20x10 becomes 40x20, still in the panel's top right corner.
TEST_F(UiScreenRect, LocalScaleGrowsTheElementAndItsChildrenAboutItsPivot) {
    UiRect& panel = Element("Panel", &canvasObject.GetTransform(), centred);
    UiRect& corner = Element("Corner", &panel.GetTransform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}});
    panel.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(panel.ScreenRect(), {{170, 430}, {370, 530}}, "panel doubled about its centre");
    ExpectRect(corner.ScreenRect(), {{330, 510}, {370, 530}}, "its corner child doubled with it");
}

// Without a UiRect the image takes over the parent's rectangle whole, so plain grouping objects do
// not disturb the layout.
TEST_F(UiScreenRect, AnObjectWithoutUiRectCoversItsParent) {
    UiRect& panel = Element("Panel", &canvasObject.GetTransform(), centred);
    SceneObject& plain = world.CreateObject("Plain", &panel.GetTransform());
    const Image& image = plain.AddComponent<Image>();
    ExpectRect(image.ScreenRect(), panel.ScreenRect(), "plain child");
}

// The bar is created at 540x960 and read after the change. At 1080x2400 the scale is 1, so its 100
// units are 100 pixels below the top edge.
TEST_F(UiScreenRect, TheCanvasFollowsTheScreenSize) {
    UiRect& bar = Element("Bar", &canvasObject.GetTransform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    world.GetSystem<engine::InputState>().SetScreenSize({1080, 2400});
    ExpectRect(bar.ScreenRect(), {{0, 2300}, {1080, 2400}}, "top bar on a taller screen");
}

// A notched phone: the bars keep clear of the notch and the home bar, and the reference area is
// scaled down only when the insets leave it too little width or height.
TEST_F(UiScreenRect, TheCanvasKeepsInsideTheSafeArea) {
    UiRect& top = Element("Top", &canvasObject.GetTransform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    UiRect& bottom = Element("Bottom", &canvasObject.GetTransform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}});
    // Insets are in pixels: the two sides, then top, then bottom. The notch leaves 2180 of 2400 in
    // height, still over 1920, so the scale stays 1. Sides of 108 leave 864 of 1080, so the scale
    // drops to 0.8 and the bars are 80 high. Two sides of 600 exceed the width, and the whole
    // screen is used.
    const struct {
        const char* name;
        ScreenInsets insets;
        Rect top, bottom;
    } cases[] = {
        {"notch and home bar", {0, 0, 130, 90}, {{0, 2170}, {1080, 2270}}, {{0, 90}, {1080, 190}}},
        {"rounded corners at the sides", {108, 108, 0, 0}, {{108, 2320}, {972, 2400}}, {{108, 0}, {972, 80}}},
        {"insets that leave nothing are ignored", {600, 600, 0, 0}, {{0, 2300}, {1080, 2400}}, {{0, 0}, {1080, 100}}},
    };
    world.GetSystem<engine::InputState>().SetScreenSize({1080, 2400});
    for (const auto& c : cases) {
        world.GetSystem<engine::InputState>().SetSafeInsets(c.insets);
        ExpectRect(top.ScreenRect(), c.top, std::string(c.name) + ": top bar");
        ExpectRect(bottom.ScreenRect(), c.bottom, std::string(c.name) + ": bottom bar");
    }
}

// A backdrop that bleeds runs on under the notch and the home bar where it meets the safe area's
// edges, and keeps its other edges where the layout put them.
TEST_F(UiScreenRect, ABleedingBackdropRunsOnToTheScreensEdges) {
    UiRect& dim = Element("Dim", &canvasObject.GetTransform(), RectLayout::Stretch());
    UiRect& shelf = Element("Shelf", &canvasObject.GetTransform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 600}});
    UiRect& card = Element("Card", &canvasObject.GetTransform(), {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {300, 400}});
    // Only edges touching the safe area move. The shelf is laid out from 90 to 690; its bottom
    // goes down to 0 while its top stays at 690. The card reaches the bottom too, but keeps its
    // sides at 390 and 690.
    dim.bleed = shelf.bleed = card.bleed = true;
    world.GetSystem<engine::InputState>().SetScreenSize({1080, 2400});
    world.GetSystem<engine::InputState>().SetSafeInsets({0, 0, 130, 90});
    ExpectRect(dim.ScreenRect(), {{0, 0}, {1080, 2400}}, "the dim covers the whole screen");
    ExpectRect(shelf.ScreenRect(), {{0, 0}, {1080, 690}}, "the shelf runs down to the bottom edge");
    ExpectRect(card.ScreenRect(), {{390, 0}, {690, 490}}, "an element on the bottom edge reaches it");
}

// --- Fill amount ---------------------------------------------------------------------

// Hiding a card of the row closes the gap; showing it again opens it where it was.
TEST(UiCentredRow, ActiveChildrenAreSpacedAboutTheMiddle) {
    World world;
    SceneObject& row = world.CreateObject("Row");
    row.AddComponent<CentredRow>().spacing = 300;
    SceneObject* cards[3];
    for (SceneObject*& card : cards) {
        card = &world.CreateObject("Card", &row.GetTransform());
        // The row must overwrite the x of 77 and leave the y of 170 alone.
        card->AddComponent<UiRect>().anchoredPosition = {77, 170};
    }
    auto xs = [&] {
        std::vector<float> shown;
        for (SceneObject* card : cards)
            if (card->IsActiveSelf()) shown.push_back(card->GetComponent<UiRect>()->anchoredPosition.x);
        return shown;
    };
    // The row places its children during the frame. The child at index i of n active ones gets (i
    // - (n - 1) / 2) * spacing: -300, 0 and 300 for three, -150 and 150 for two.
    world.Frame(1.0f / 60);
    EXPECT_EQ(xs(), (std::vector<float>{-300, 0, 300}));
    cards[0]->SetActive(false);
    world.Frame(1.0f / 60);
    EXPECT_EQ(xs(), (std::vector<float>{-150, 150}));
    EXPECT_EQ(cards[1]->GetComponent<UiRect>()->anchoredPosition.y, 170);
    cards[0]->SetActive(true);
    world.Frame(1.0f / 60);
    EXPECT_EQ(xs(), (std::vector<float>{-300, 0, 300}));
}

// NaN needs its own case: comparisons with it are false, so a plain clamp would let it through.
// Keeping 0 shows an empty gauge.
TEST(UiImageFill, FillAmountIsClampedToZeroToOne) {
    const struct {
        float given;
        float kept;
    } cases[] = {
        {-0.5f, 0.0f},
        {0.0f, 0.0f},
        {0.25f, 0.25f},
        {1.0f, 1.0f},
        {1.7f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::nanf(""), 0.0f},  // a gauge that divided by a zero distance
    };
    World world;
    Image& image = world.CreateObject("Gauge").AddComponent<Image>();
    for (const auto& c : cases) {
        image.SetFillAmount(c.given);
        EXPECT_EQ(image.FillAmount(), c.kept) << "given " << c.given;
    }
}

// A radial fill shows an angle, which no smaller rectangle can describe, so its region stays the
// full box. FillRegion clamps by itself, without relying on Image::SetFillAmount.
TEST(UiImageFill, TheFillMethodDecidesWhichPartShows) {
    ExpectRect(FillRegion(FillMethod::Horizontal, 0.25f), {{0, 0}, {0.25f, 1}}, "horizontal");
    ExpectRect(FillRegion(FillMethod::Vertical, 0.25f), {{0, 0}, {1, 0.25f}}, "vertical");
    ExpectRect(FillRegion(FillMethod::Radial360, 0.25f), {{0, 0}, {1, 1}}, "radial keeps the box");
    ExpectRect(FillRegion(FillMethod::Vertical, 3.0f), {{0, 0}, {1, 1}}, "clamped");
}

// The gauge is 20x200 pixels, from 380 to 580 in height. Half of it, measured from the bottom,
// ends at 480.
TEST_F(UiScreenRect, AVerticalGaugeFillsFromTheBottom) {
    UiRect& gauge =
        Element("Gauge", &canvasObject.GetTransform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 400}});
    Image& image = gauge.GetSceneObject().AddComponent<Image>();
    image.fillMethod = FillMethod::Vertical;
    image.SetFillAmount(0.5f);
    ExpectRect(image.FilledScreenRect(), {{260, 380}, {280, 480}}, "lower half of the gauge");
}

}  // namespace
}  // namespace engine
