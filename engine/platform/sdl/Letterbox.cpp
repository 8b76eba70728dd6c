/*
 * Works out which part of the window holds the picture and converts sizes, positions and insets
 * between the two. The conversions all start from LetterboxViewport, so drawing and input agree on
 * the area as long as they use the same window size and aspect.
 */
#include "engine/platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The largest area of that aspect centred in the window.
Viewport Fit(glm::ivec2 windowSize, float aspect) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {};
    const float windowAspect = static_cast<float>(windowSize.x) / static_cast<float>(windowSize.y);
    Viewport v;
    if (windowAspect > aspect) {
        v.height = windowSize.y;
        // At 9:16 a 1920 x 1080 window gives 607.5, rounded to 608, and bars of 656 on each side.
        v.width = static_cast<int>(std::lround(static_cast<float>(windowSize.y) * aspect));
    } else {
        v.width = windowSize.x;
        v.height = static_cast<int>(std::lround(static_cast<float>(windowSize.x) / aspect));
    }
    v.x = (windowSize.x - v.width) / 2;
    v.y = (windowSize.y - v.height) / 2;
    return v;
}

}  // namespace

Viewport LetterboxViewport(glm::ivec2 windowSize, float aspect) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {};
    const bool asTallAsThePicture = static_cast<float>(windowSize.x) <= static_cast<float>(windowSize.y) * aspect;
    // Fit would cut a taller window at top and bottom, so such a window is returned whole.
    if (asTallAsThePicture) return {0, 0, windowSize.x, windowSize.y};
    return Fit(windowSize, aspect);
}

glm::vec2 GameScreenSize(glm::ivec2 windowSize, glm::vec2 reference, float aspect) {
    const Viewport area = LetterboxViewport(windowSize, aspect);
    if (area.width <= 0 || area.height <= 0) return reference;
    const float height = reference.x * static_cast<float>(area.height) / static_cast<float>(area.width);
    // Rounding can make the area slightly too wide: 608 x 1080 gives a height of about 1918 for a
    // reference of 1080 x 1920, and the maximum restores 1920.
    return {reference.x, std::max(reference.y, height)};
}

glm::ivec2 FirstWindowSize(glm::ivec2 usableArea, glm::ivec2 largest, float aspect) {
    // The minimum is taken per axis: 1280 x 800 usable with 540 x 960 as the largest leaves 540 x
    // 800, which fits 450 x 800 at 9:16.
    const Viewport fit = Fit(glm::min(usableArea, largest), aspect);
    return {fit.width, fit.height};
}

glm::vec2 WindowToGameScreen(glm::vec2 windowPosition, glm::ivec2 windowSize, glm::vec2 screenSize, float aspect) {
    const Viewport area = LetterboxViewport(windowSize, aspect);
    if (area.width == 0 || area.height == 0) return {0.0f, 0.0f};
    const float fromLeft = windowPosition.x - static_cast<float>(area.x);
    // Window y counts downwards and screen y upwards, hence the subtraction from the height. In
    // the 1920 x 1080 window the middle (960, 540) is 304 from the area's left and 540 from its
    // bottom, which is (540, 960) on a 1080 x 1920 screen.
    const float fromBottom = static_cast<float>(windowSize.y) - windowPosition.y - static_cast<float>(area.y);
    return {fromLeft * screenSize.x / static_cast<float>(area.width),
            fromBottom * screenSize.y / static_cast<float>(area.height)};
}

ScreenInsets WindowInsetsToGameScreen(const ScreenInsets& windowInsets, glm::ivec2 windowSize, glm::vec2 screenSize,
                                      float aspect) {
    const Viewport area = LetterboxViewport(windowSize, aspect);
    if (area.width == 0 || area.height == 0) return {};
    // What a bar already keeps clear of the picture is no longer in its way.
    const float left = static_cast<float>(area.x), bottom = static_cast<float>(area.y);
    // Taken as the remainder, since an odd spare pixel makes this bar one wider than the left one.
    const float right = static_cast<float>(windowSize.x - area.x - area.width);
    const float top = static_cast<float>(windowSize.y - area.y - area.height);
    const glm::vec2 perWindowUnit = screenSize / glm::vec2(area.width, area.height);
    auto onPicture = [](float inset, float bar, float scale) { return std::max(0.0f, inset - bar) * scale; };
    return {onPicture(windowInsets.left, left, perWindowUnit.x), onPicture(windowInsets.right, right, perWindowUnit.x),
            onPicture(windowInsets.top, top, perWindowUnit.y), onPicture(windowInsets.bottom, bottom, perWindowUnit.y)};
}

}  // namespace engine
