/*
 * Works out each answer afresh from the owning object and its canvas groups, keeping nothing
 * between calls. HitTest stops at the first failed condition, so the rectangle is measured last.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {

Rect Graphic::ScreenRect() const { return FrameOf(GetSceneObject()).ScreenRect(); }

glm::vec4 Graphic::DrawColor() const {
    glm::vec4 drawn = color * stateTint;
    drawn.a *= CanvasGroup::AlphaAt(GetSceneObject());
    return drawn;
}

bool Graphic::HitTest(glm::vec2 screenPoint) const {
    return raycastTarget && IsActiveAndEnabled() && CanvasGroup::BlocksRaycastsAt(GetSceneObject()) &&
           ScreenRect().Contains(screenPoint);
}

}  // namespace engine
