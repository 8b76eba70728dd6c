/*
 * Asks the browser for the canvas size, the safe-area insets and the tab's visibility, keeping
 * nothing, so each call gives the present state.
 */
#include "engine/platform/web/WebPage.h"

#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine {

glm::ivec2 CanvasCssSize() {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(kCanvasSelector, &width, &height);
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

ScreenInsets SafeAreaInsets() {
    static_assert(sizeof(ScreenInsets) == 4 * sizeof(float), "the page hands over four floats");
    ScreenInsets insets;
    // The address counts bytes and HEAPF32 counts floats, hence the shift by 2: byte 4096 is index
    // 1024.
    EM_ASM({ HEAPF32.set(Module.gatefallSafeInsets(), $0 >> 2); }, &insets);
    return insets;
}

bool PageHidden() {
    EmscriptenVisibilityChangeEvent status{};
    // A failed query counts as visible.
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

}  // namespace engine
