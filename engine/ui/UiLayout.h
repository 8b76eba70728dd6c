#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle; y grows upwards, like screen pixels with the origin bottom left.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a press on a button's border still hits it.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

// The rect-transform model: anchors are fractions of the parent's rectangle, the pivot a
// fraction of the element's own, the anchored position the pivot's offset from the anchor
// point, and the size delta what the element adds to the distance between its anchors.
struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Covers the parent exactly: what an object without a UiRect gets.
    static RectLayout Stretch() {
        return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f)};
    }
};

// The element's rectangle in its parent's coordinates.
Rect LayoutInParent(const Rect& parent, const RectLayout& layout);

// The point of `rect` at `fraction` of its size (the pivot of a laid-out element).
inline glm::vec2 PointAt(const Rect& rect, glm::vec2 fraction) { return rect.min + rect.Size() * fraction; }

// x -> offset + scale * x, per axis: how one element's coordinates reach the screen.
struct Mapping2D {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 Apply(glm::vec2 point) const { return offset + scale * point; }
    // This mapping after `inner`: first inner, then this.
    Mapping2D After(const Mapping2D& inner) const { return {offset + scale * inner.offset, scale * inner.scale}; }
    // Scaled about `pivot`, then moved by `move` (a transform's local scale and position).
    static Mapping2D AboutPivot(glm::vec2 pivot, glm::vec2 scale, glm::vec2 move) {
        return {pivot + move - scale * pivot, scale};
    }
    // A mirrored scale turns the corners over; the result is ordered again.
    Rect Apply(const Rect& rect) const;
};

}  // namespace engine
