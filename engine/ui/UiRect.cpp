#include "engine/ui/UiRect.h"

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
    return {canvas.UnitRect(), Mapping2D{glm::vec2(0.0f), glm::vec2(scale)}};
}

UiFrame ChildFrame(const UiFrame& parent, const SceneObject& child) {
    const UiRect* layout = child.GetComponent<UiRect>();
    const RectLayout rectLayout = layout ? layout->Layout() : RectLayout::Stretch();
    const Rect rect = LayoutInParent(parent.rect, rectLayout);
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
    for (std::size_t i = canvasIndex; i-- > 0;) frame = ChildFrame(frame, *path[i]);
    return frame;
}

Rect UiRect::ScreenRect() const { return FrameOf(GetSceneObject()).ScreenRect(); }

}  // namespace engine
