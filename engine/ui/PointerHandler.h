#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

// One pointer event of the UI. Times are real seconds since start-up (not scaled by the
// game's time scale), so a handler can tell how long a press lasted.
struct PointerEvent {
    glm::vec2 position{0.0f};       // screen pixels, origin bottom left
    glm::vec2 pressPosition{0.0f};  // where the press began
    double pressTime = 0;           // when the press began
    double time = 0;                // when this event happened
    Ref<SceneObject> hit;           // the topmost raycast target under the pointer now, if any
};

// Receives the pointer events of the UI element it sits on. The press goes to the nearest
// object, from the hit target upwards, that carries a handler; every handler component on
// that object hears it. Pointer-up goes to the pressed object wherever the release happens;
// a click follows it when the release is over the same object (and not a cancel).
// A component takes these by deriving from Component and PointerHandler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace engine
