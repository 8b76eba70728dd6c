#include "engine/platform/sdl/Letterbox.h"

#include <cmath>

namespace engine {

Viewport LetterboxViewport(glm::ivec2 windowSize, float aspect) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {};
    const float windowAspect = static_cast<float>(windowSize.x) / static_cast<float>(windowSize.y);
    Viewport v;
    if (windowAspect > aspect) {
        v.height = windowSize.y;
        v.width = static_cast<int>(std::lround(static_cast<float>(windowSize.y) * aspect));
    } else {
        v.width = windowSize.x;
        v.height = static_cast<int>(std::lround(static_cast<float>(windowSize.x) / aspect));
    }
    v.x = (windowSize.x - v.width) / 2;
    v.y = (windowSize.y - v.height) / 2;
    return v;
}

glm::ivec2 FirstWindowSize(glm::ivec2 usableArea, glm::ivec2 largest, float aspect) {
    const Viewport fit = LetterboxViewport(glm::min(usableArea, largest), aspect);
    return {fit.width, fit.height};
}

glm::vec2 WindowToGameScreen(glm::vec2 windowPosition, glm::ivec2 windowSize, glm::vec2 screenSize, float aspect) {
    const Viewport area = LetterboxViewport(windowSize, aspect);
    if (area.width == 0 || area.height == 0) return {0.0f, 0.0f};
    const float fromLeft = windowPosition.x - static_cast<float>(area.x);
    const float fromBottom = static_cast<float>(windowSize.y) - windowPosition.y - static_cast<float>(area.y);
    return {fromLeft * screenSize.x / static_cast<float>(area.width),
            fromBottom * screenSize.y / static_cast<float>(area.height)};
}

}  // namespace engine
