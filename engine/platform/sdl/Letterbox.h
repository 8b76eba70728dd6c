#pragma once
#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/scene/CameraProjection.h"

namespace engine {

// A rectangle of the window in pixels, origin at the bottom left (as OpenGL counts).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Viewport&) const = default;
};

// The game's picture is portrait, 9:16 at its widest: a taller window shows more of the course
// above and below, a wider one (landscape, a desktop) gets bars at its sides.
inline constexpr float kGameAspect = kPictureAspect;

// Where the game draws in a window of that size: all of a window of the game's shape or taller,
// else the largest area of the game's shape centred in it.
Viewport LetterboxViewport(glm::ivec2 windowSize, float aspect = kGameAspect);

// The game's screen in its own pixels for a window of that size: `reference` wide and as tall as
// the window's shape makes it, never less than `reference`. An empty window keeps `reference`.
glm::vec2 GameScreenSize(glm::ivec2 windowSize, glm::vec2 reference, float aspect = kGameAspect);

// The first window size: the largest of the game's aspect that fits `usableArea` (the
// display less its panels and the window's frame), and no larger than `largest`.
glm::ivec2 FirstWindowSize(glm::ivec2 usableArea, glm::ivec2 largest, float aspect = kGameAspect);

// A window position (origin top left, as window events report it) to the game's screen
// pixels (origin bottom left, `screenSize` across the game area). Positions over the bars
// fall outside [0, screenSize] and are passed on as they are.
glm::vec2 WindowToGameScreen(glm::vec2 windowPosition, glm::ivec2 windowSize, glm::vec2 screenSize,
                             float aspect = kGameAspect);

// Insets of the window's edges that the system covers (a notch, rounded corners, a home bar), in
// window units, as the part of them that falls on the game's picture, in the game's screen pixels.
ScreenInsets WindowInsetsToGameScreen(const ScreenInsets& windowInsets, glm::ivec2 windowSize, glm::vec2 screenSize,
                                      float aspect = kGameAspect);

}  // namespace engine
