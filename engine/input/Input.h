#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin at the bottom left
    TouchPhase phase = TouchPhase::Began;
};

// How far in from each edge of the screen the system covers it (a notch, rounded corners, a
// home bar), in screen pixels.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

// The primary pointer (mouse button 0, or the first touch) and the keys of one frame, as a
// system of the world: world.GetSystem<InputState>(). The platform or a script reports raw
// events; BeginFrame turns them into this frame's phases at the frame's start, so every
// reader in the frame sees the same state.
class InputState final : public WorldSystem {
public:
    InputState() = default;
    explicit InputState(World&) {}

    // Raw events, between frames.
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void PointerCancel();
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);

    // Sets the phase of the coming frame directly (scripted input): the pointer follows it.
    void Script(TouchPhase phase, glm::vec2 position);

    void BeginFrame();
    void FrameBegin() override { BeginFrame(); }

    int TouchCount() const { return touchActive_ ? 1 : 0; }
    Touch GetTouch(int index) const;
    bool GetMouseButtonDown(int button) const { return button == 0 && downThisFrame_; }
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && upThisFrame_; }
    glm::vec2 MousePosition() const { return position_; }
    bool GetKeyDown(const std::string& key) const { return keysDown_.contains(key); }
    bool GetKey(const std::string& key) const { return keysHeld_.contains(key); }

    // Screen size in pixels (1080 x 1920 headless).
    glm::vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }
    // The edges of the screen that controls and texts keep clear of (none headless).
    ScreenInsets SafeInsets() const { return safeInsets_; }
    void SetSafeInsets(const ScreenInsets& insets) { safeInsets_ = insets; }

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel } kind;
        glm::vec2 position;
    };
    std::vector<Event> events_;
    bool scripted_ = false;
    TouchPhase scriptedPhase_ = TouchPhase::Began;

    glm::vec2 position_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    bool touchActive_ = false;
    TouchPhase phase_ = TouchPhase::Ended;
    std::unordered_set<std::string> keysDown_, keysHeld_, pendingKeysDown_, pendingKeysUp_;
    glm::vec2 screenSize_{1080.0f, 1920.0f};
    ScreenInsets safeInsets_;
};

// The current world's input.
namespace Input {
int TouchCount();
Touch GetTouch(int index);
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
glm::vec2 MousePosition();
bool GetKeyDown(const std::string& key);
glm::vec2 ScreenSize();
}  // namespace Input

}  // namespace engine
