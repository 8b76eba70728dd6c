/*
 * Links scene objects and screen points in both directions, through the engine's frame rectangles
 * one way and its UI raycast the other.
 */
#include "game/ui/TapTarget.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "game/ui/ButtonBase.h"

namespace Vantrel::UI {

glm::vec2 ScreenCentreOf(const engine::SceneObject& object) { return engine::FrameOf(object).ScreenRect().Center(); }

ButtonBase* ControlAt(glm::vec2 screenPoint) {
    engine::World* world = engine::World::CurrentOrNull();
    const engine::UiEvents* events = world ? world->FindSystem<engine::UiEvents>() : nullptr;
    const engine::Graphic* hit = events ? events->Raycast(screenPoint) : nullptr;
    // The graphic hit may lie below its button in the hierarchy, so the search climbs through the
    // parents.
    return hit ? hit->GetSceneObject().GetComponentInParent<ButtonBase>() : nullptr;
}

}  // namespace Vantrel::UI
