/*
 * Converts a canvas's area from screen pixels to layout units and keeps it registered with
 * UiEvents while active. Screen size and insets are read from the world's InputState on each call:
 * SafeScreenRect trims the insets, CanvasScaleFactor fits the reference area into the rest, and
 * the unit rectangles are pixels divided by that scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvents.h"

namespace engine {

float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution) {
    // UnitRect and ScreenUnitRect divide by this result, so an empty screen must not give 0.
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

Rect SafeScreenRect(glm::vec2 screenSize, const ScreenInsets& insets) {
    const Rect screen{glm::vec2(0.0f), glm::max(screenSize, glm::vec2(0.0f))};
    const Rect safe{screen.min + glm::vec2(insets.left, insets.bottom),
                    screen.max - glm::vec2(insets.right, insets.top)};
    const glm::vec2 size = safe.Size();
    return size.x > 0.0f && size.y > 0.0f ? safe : screen;
}

namespace {
Rect SafeRect(const Canvas& canvas) {
    const InputState& input = canvas.GetSceneObject().GetWorld().GetSystem<InputState>();
    return SafeScreenRect(input.ScreenSize(), input.SafeInsets());
}
}  // namespace

float Canvas::ScaleFactor() const { return CanvasScaleFactor(SafeRect(*this).Size()); }

Rect Canvas::UnitRect() const {
    const Rect safe = SafeRect(*this);
    const float scale = CanvasScaleFactor(safe.Size());
    // A 2160x4200 screen with insets of 160 below and 200 above leaves y from 160 to 4000; the
    // scale is 2 and the result runs from (0, 80) to (1080, 2000).
    return {safe.min / scale, safe.max / scale};
}

Rect Canvas::ScreenUnitRect() const {
    const glm::vec2 screen = GetSceneObject().GetWorld().GetSystem<InputState>().ScreenSize();
    // Divides by the safe area's scale, not one fitted to the full screen, so this rectangle and
    // UnitRect share the same units.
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
