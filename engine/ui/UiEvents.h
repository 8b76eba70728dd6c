#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class World;

namespace detail {
// The frame loop's hook is called UiEvents(), which a class of that name cannot declare.
class UiEventsHook : public WorldSystem {
public:
    void UiEvents() final { DeliverPointerEvents(); }

protected:
    virtual void DeliverPointerEvents() = 0;
};
}  // namespace detail

// Turns the primary pointer into pointer-down, pointer-up and click events on the topmost
// raycast target (see PointerHandler for who hears them). Runs in every frame after the
// fixed steps and before any component's OnUpdate, so a button acts on a touch before
// game code reads the same touch. Exists once a canvas has been active.
class UiEvents : public detail::UiEventsHook {
public:
    explicit UiEvents(World& world) : world_(world) {}

    // The graphic that takes the pointer at `screenPoint` (pixels), or null: the front
    // canvas first, and within a canvas the graphic drawn last.
    const Graphic* Raycast(glm::vec2 screenPoint) const;
    // The pointer is over a raycast target now.
    bool PointerOverUi() const;
    // The same for the current world; false when it has no UI.
    static bool IsPointerOverGameObject();

    // Canvases register while they are active.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

protected:
    void DeliverPointerEvents() override;

private:
    void Press(glm::vec2 position);
    void Release(glm::vec2 position, bool canceled);

    World& world_;
    std::vector<Canvas*> canvases_;
    Ref<SceneObject> pressed_;
    glm::vec2 pressPosition_{0.0f};
    double pressTime_ = 0;
};

}  // namespace engine
