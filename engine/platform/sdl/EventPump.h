#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class InputState;

// The engine's name of an SDL key ("LeftArrow", "Space", "Escape", "A", "Alpha1", ...);
// empty for keys the game has no name for.
std::string KeyName(std::int32_t sdlKeycode);

// Turns SDL events into the game's input and application state. The left mouse button is
// the game's touch, and so is the first finger on a touch screen (mouse events that SDL
// makes up from touches are ignored). The input's screen size follows the window's shape, and
// positions reach it in the game's screen pixels: the picture scaled to that size.
class EventPump {
public:
    // For the window with that id and size (in window coordinates); its resizes are followed.
    EventPump(InputState& input, std::uint32_t windowId, glm::ivec2 windowSize);

    void Handle(const SDL_Event& event);

    bool QuitRequested() const { return quit_; }
    // Minimised, hidden, without focus, or sent to the background by the system.
    bool Paused() const { return minimized_ || hidden_ || unfocused_ || background_; }
    // Nothing of the window can be seen, so nothing need be drawn.
    bool Invisible() const { return minimized_ || hidden_; }
    // A controller or joystick came or went.
    bool DevicesChanged() { return std::exchange(devicesChanged_, false); }

private:
    void HandleWindowEvent(const SDL_Event& event);
    void Resize(glm::ivec2 windowSize);
    glm::vec2 ToScreen(glm::vec2 windowPosition) const;

    InputState& input_;
    std::uint32_t windowId_;
    glm::ivec2 windowSize_;
    bool quit_ = false;
    bool minimized_ = false, hidden_ = false, unfocused_ = false, background_ = false;
    bool devicesChanged_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

}  // namespace engine
