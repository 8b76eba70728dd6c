#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvents.h"

namespace engine {

float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

float Canvas::ScaleFactor() const {
    return CanvasScaleFactor(GetSceneObject().GetWorld().GetSystem<InputState>().ScreenSize());
}

Rect Canvas::UnitRect() const {
    const glm::vec2 screen = GetSceneObject().GetWorld().GetSystem<InputState>().ScreenSize();
    return {glm::vec2(0.0f), glm::max(screen, glm::vec2(0.0f)) / ScaleFactor()};
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
        if (t->GetSceneObject().GetComponent<Canvas>()) return false;
    return true;
}

RenderMode Canvas::EffectiveRenderMode() const {
    return renderMode == RenderMode::ScreenSpaceCamera && worldCamera ? RenderMode::ScreenSpaceCamera
                                                                      : RenderMode::ScreenSpaceOverlay;
}

void Canvas::OnActivate() { GetSceneObject().GetWorld().GetSystem<UiEvents>().AddCanvas(*this); }

void Canvas::OnDeactivate() {
    if (auto* events = GetSceneObject().GetWorld().FindSystem<UiEvents>()) events->RemoveCanvas(*this);
}

}  // namespace engine
