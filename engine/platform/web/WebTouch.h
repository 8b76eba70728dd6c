#pragma once
#include <emscripten/html5.h>

namespace engine {

class InputState;

// The page's touches on the canvas, in place of SDL's: the first finger down is the game's
// touch until it lifts (ended) or the browser takes it away (canceled); other fingers are
// ignored. The page neither scrolls nor zooms under them.
class WebTouch {
public:
    explicit WebTouch(InputState& input);
    ~WebTouch();
    WebTouch(const WebTouch&) = delete;
    WebTouch& operator=(const WebTouch&) = delete;

private:
    static EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
    void Handle(int eventType, const EmscriptenTouchPoint& touch);

    InputState& input_;
    bool down_ = false;
    long finger_ = 0;
};

}  // namespace engine
