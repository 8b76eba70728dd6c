/*
 * Places an element's rectangle inside its parent's and carries rectangles through a
 * scale-and-offset mapping.
 */
#include "engine/ui/UiLayout.h"

namespace engine {

Rect LayoutInParent(const Rect& parent, const RectLayout& layout) {
    const glm::vec2 anchorLow = PointAt(parent, layout.anchorMin);
    const glm::vec2 anchorHigh = PointAt(parent, layout.anchorMax);
    const glm::vec2 size = anchorHigh - anchorLow + layout.sizeDelta;
    const glm::vec2 anchorPoint = anchorLow + (anchorHigh - anchorLow) * layout.pivot;
    const glm::vec2 pivotPoint = anchorPoint + layout.anchoredPosition;
    // Per axis, a parent from 0 to 200 with the default layout puts the pivot at 100 and the
    // rectangle at 50 to 150.
    const glm::vec2 min = pivotPoint - size * layout.pivot;
    return {min, min + size};
}

Rect Mapping2D::Apply(const Rect& rect) const {
    const glm::vec2 a = Apply(rect.min);
    const glm::vec2 b = Apply(rect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
