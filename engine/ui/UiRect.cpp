#include "engine/ui/UiRect.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Outside any canvas there is nothing to lay out against: the whole screen.
UiFrame ScreenFrame(const SceneObject& object) {
    return {{glm::vec2(0.0f), object.GetWorld().GetSystem<InputState>().ScreenSize()}, Mapping2D{}};
}

UiFrame CanvasFrame(const Canvas& canvas) {
    const float scale = canvas.ScaleFactor();
    // With a scale factor of 2, the unit point (100, 50) lands on pixel (200, 100).
    return {canvas.UnitRect(), Mapping2D{glm::vec2(0.0f), glm::vec2(scale)}};
}

// The edges of `rect` that lie on the safe area's moved out to the screen's.
Rect Bled(const Rect& rect, const Rect& safe, const Rect& screen) {
    constexpr float kOnEdge = 0.5f;  // layout units
    auto out = [&](float edge, float safeEdge, float screenEdge) {
        return std::abs(edge - safeEdge) < kOnEdge ? screenEdge : edge;
    };
    return {{out(rect.min.x, safe.min.x, screen.min.x), out(rect.min.y, safe.min.y, screen.min.y)},
            {out(rect.max.x, safe.max.x, screen.max.x), out(rect.max.y, safe.max.y, screen.max.y)}};
}

// `screen` is the whole screen in the parent's units when the parent is a canvas, else null.
UiFrame ChildFrame(const UiFrame& parent, const SceneObject& child, const Rect* screen) {
    const UiRect* layout = child.GetComponent<UiRect>();
    const RectLayout rectLayout = layout ? layout->Layout() : RectLayout::Stretch();
    Rect rect = LayoutInParent(parent.rect, rectLayout);
    if (screen && layout && layout->bleed) rect = Bled(rect, parent.rect, *screen);
    const Transform& transform = child.GetTransform();
    const Mapping2D local = Mapping2D::AboutPivot(PointAt(rect, rectLayout.pivot), glm::vec2(transform.GetLocalScale()),
                                                  glm::vec2(transform.GetLocalPosition()));
    return {rect, parent.toScreen.After(local)};
}
}  // namespace

UiFrame FrameOf(const SceneObject& object) {
    // The path up from the object; layout starts at the outermost canvas on it.
    std::vector<const SceneObject*> path;
    const Canvas* canvas = nullptr;
    std::size_t canvasIndex = 0;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        path.push_back(&t->GetSceneObject());
        if (const auto* found = t->GetSceneObject().GetComponent<Canvas>()) {
            canvas = found;
            canvasIndex = path.size() - 1;
        }
    }
    if (!canvas) return ScreenFrame(object);
    UiFrame frame = CanvasFrame(*canvas);
    const Rect screen = canvas->ScreenUnitRect();
    for (std::size_t i = canvasIndex; i-- > 0;)
        frame = ChildFrame(frame, *path[i], i + 1 == canvasIndex ? &screen : nullptr);
    return frame;
}

Rect UiRect::ScreenRect() const { return FrameOf(GetSceneObject()).ScreenRect(); }

}  // namespace engine
