/*
 * Turns presses, moves and releases into paired pointer events: a press while the finger is down
 * first lifts it, and a release in the air sends nothing.
 */
#include "app/autoplay/Finger.h"

namespace app {

void Finger::Tap(glm::vec2 position) {
    Press(position);
    Release();
}

void Finger::Press(glm::vec2 position) {
    if (down_) Release();
    position_ = position;
    input_.PointerDown(position);
    down_ = true;
}

void Finger::MoveTo(glm::vec2 position) {
    if (!down_ || position == position_) return;
    position_ = position;
    input_.PointerMove(position);
}

void Finger::Release() {
    if (!down_) return;
    input_.PointerUp(position_);
    down_ = false;
}

}  // namespace app
