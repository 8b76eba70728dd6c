/*
 * Feeds one finger's touches on the canvas to InputState as pointer calls. The constructor takes
 * over the canvas's touch events, OnTouch picks out the points that changed, and Handle converts
 * each to game-screen coordinates and follows a single finger by its identifier. The browser holds
 * a plain pointer to this object until the destructor removes the handlers.
 */
#include "engine/platform/web/WebTouch.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/web/WebPage.h"

namespace engine {
namespace {

// Null for both drops every handler of those events on the canvas, SDL's too.
void SetTouchCallbacks(void* self, em_touch_callback_func callback) {
    emscripten_set_touchstart_callback(kCanvasSelector, self, EM_TRUE, callback);
    emscripten_set_touchmove_callback(kCanvasSelector, self, EM_TRUE, callback);
    emscripten_set_touchend_callback(kCanvasSelector, self, EM_TRUE, callback);
    emscripten_set_touchcancel_callback(kCanvasSelector, self, EM_TRUE, callback);
}

}  // namespace

WebTouch::WebTouch(InputState& input) : input_(input) {
    // SDL's handlers go first, so each touch reaches the game once.
    SetTouchCallbacks(nullptr, nullptr);
    SetTouchCallbacks(this, &WebTouch::OnTouch);
}

WebTouch::~WebTouch() { SetTouchCallbacks(nullptr, nullptr); }

EM_BOOL WebTouch::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    // The event also lists fingers that did nothing new; without the isChanged test, one finger's
    // lift would be handled for the others too.
    for (int i = 0; i < event->numTouches; ++i)
        if (event->touches[i].isChanged) static_cast<WebTouch*>(self)->Handle(eventType, event->touches[i]);
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

void WebTouch::Handle(int eventType, const EmscriptenTouchPoint& touch) {
    // Read anew for each touch, so positions stay right after the canvas changes size.
    const glm::ivec2 canvas = CanvasCssSize();
    const glm::vec2 at = WindowToGameScreen({static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)},
                                            canvas, input_.ScreenSize());
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) {
        // A second finger is not taken up later either: if 5 is held, 6 lands and 5 lifts, then 6
        // stays ignored until it touches down again.
        if (down_) return;
        down_ = true;
        finger_ = touch.identifier;
        input_.PointerDown(at);
        return;
    }
    if (!down_ || touch.identifier != finger_) return;
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHMOVE: input_.PointerMove(at); break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            down_ = false;
            input_.PointerUp(at);
            break;
        // The touch is over but was not a lift, so the game gets a cancel without a position.
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            down_ = false;
            input_.PointerCancel();
            break;
        default: break;
    }
}

}  // namespace engine
