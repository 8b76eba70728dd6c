#pragma once
#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace app {

// The bot's one finger on the screen, sending the raw pointer events a player's finger would.
class Finger {
public:
    explicit Finger(engine::InputState& input) : input_(input) {}

    // Down now and up again, so the game sees a press in the coming frame and a release in the next.
    void Tap(glm::vec2 position);
    void Press(glm::vec2 position);
    // Moves a pressed finger; a finger in the air does not move.
    void MoveTo(glm::vec2 position);
    void Release();

    bool IsDown() const { return down_; }

private:
    engine::InputState& input_;
    bool down_ = false;
    glm::vec2 position_{0.0f};
};

}  // namespace app
