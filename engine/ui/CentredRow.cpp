/*
 * Spaces the shown children evenly about x = 0 on each update, counting them first and then
 * placing them in child order.
 */
#include "engine/ui/CentredRow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// Null for an inactive child or one without a UiRect, so it leaves no gap.
UiRect* ShownRect(const Transform* child) {
    const SceneObject& object = child->GetSceneObject();
    return object.IsActiveSelf() ? object.GetComponent<UiRect>() : nullptr;
}

}  // namespace

void CentredRow::OnUpdate() {
    const auto& children = GetTransform().GetChildren();
    int shown = 0;
    for (const Transform* child : children) shown += ShownRect(child) ? 1 : 0;
    // Three shown at spacing 100 start at -100 and land on -100, 0 and 100; a single one lands on
    // 0.
    float x = -0.5f * spacing * static_cast<float>(shown - 1);
    for (const Transform* child : children) {
        if (UiRect* rect = ShownRect(child)) {
            rect->anchoredPosition.x = x;
            x += spacing;
        }
    }
}

}  // namespace engine
