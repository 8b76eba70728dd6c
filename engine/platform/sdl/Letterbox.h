#pragma once
#include <glm/glm.hpp>

namespace engine {

// A rectangle of the window in pixels, origin at the bottom left (as OpenGL counts).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Viewport&) const = default;
};

// The game's picture is portrait 9:16 whatever the window's shape; the rest of the window is bars.
inline constexpr float kGameAspect = 9.0f / 16.0f;

// The largest area of the game's aspect centred in a window of that size.
Viewport LetterboxViewport(glm::ivec2 windowSize, float aspect = kGameAspect);

// The first window size: the largest of the game's aspect that fits `usableArea` (the
// display less its panels and the window's frame), and no larger than `largest`.
glm::ivec2 FirstWindowSize(glm::ivec2 usableArea, glm::ivec2 largest, float aspect = kGameAspect);

// A window position (origin top left, as window events report it) to the game's screen
// pixels (origin bottom left, `screenSize` across the game area). Positions over the bars
// fall outside [0, screenSize] and are passed on as they are.
glm::vec2 WindowToGameScreen(glm::vec2 windowPosition, glm::ivec2 windowSize, glm::vec2 screenSize,
                             float aspect = kGameAspect);

}  // namespace engine
