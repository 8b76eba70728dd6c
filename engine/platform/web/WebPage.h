#pragma once
#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace engine {

// The canvas the game draws in (the page's <canvas id="canvas">, which SDL also uses).
inline constexpr const char* kCanvasSelector = "#canvas";

// The canvas's size in CSS pixels, as touch positions count them.
glm::ivec2 CanvasCssSize();

// The page's safe-area insets (CSS env(safe-area-inset-*)), in CSS pixels.
ScreenInsets SafeAreaInsets();

// True while the page's tab is hidden (another tab, the browser in the background).
bool PageHidden();

}  // namespace engine
