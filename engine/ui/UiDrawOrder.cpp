/*
 * Works out drawing order in two steps: root canvases are sorted by a tuple key, then one canvas's
 * object tree is walked depth first to list its graphics. Nothing is kept between calls, so a
 * result reflects the scene only as it was when asked for.
 */
#include "engine/ui/UiDrawOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/core/ComponentClass.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// Smaller draws first.
auto SortKey(const Canvas& canvas) {
    const bool overlay = canvas.EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    // Negated so that the farther canvas sorts first: distances 100 and 10 give -100 and -10.
    const float farFirst = overlay ? 0.0f : -canvas.planeDistance;
    // false sorts before true, so overlays end up in front. The instance id settles ties, which
    // the unstable sort would leave in no fixed order.
    return std::make_tuple(overlay, canvas.sortingOrder, farFirst, canvas.GetSceneObject().GetInstanceID());
}

void Collect(const SceneObject& object, std::vector<const Graphic*>& out) {
    // Returning here leaves out everything below the object too.
    if (!object.IsActiveInHierarchy() || object.IsDestroyPending()) return;
    for (const auto& component : object.GetComponents())
        if (const auto* graphic = ComponentClass::As<Graphic>(component.get());
            graphic && graphic->IsActiveAndEnabled())
            out.push_back(graphic);
    for (const Transform* child : object.GetTransform().GetChildren()) Collect(child->GetSceneObject(), out);
}
}  // namespace

std::vector<const Canvas*> RootCanvasesBackToFront(const std::vector<Canvas*>& canvases) {
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : canvases)
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    std::ranges::sort(roots, [](const Canvas* a, const Canvas* b) { return SortKey(*a) < SortKey(*b); });
    return roots;
}

std::vector<const Graphic*> GraphicsBackToFront(const Canvas& canvas) {
    std::vector<const Graphic*> graphics;
    Collect(canvas.GetSceneObject(), graphics);
    return graphics;
}

}  // namespace engine
