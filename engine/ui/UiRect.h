#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class SceneObject;

// The rectangle of a UI element, laid out against its parent element's rectangle (the
// scene hierarchy is the UI hierarchy). On top of the layout, the object's transform moves
// the element by its local x, y and scales it (and everything below it) about its pivot,
// so position and scale tweens work on UI elements too; rotation is not laid out.
// An object under a canvas without a UiRect covers its parent's rectangle.
class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    // For a backdrop right under a canvas (a dim, a shelf): each edge laid against the canvas's
    // safe area runs on to the screen's edge there, under a notch or a home bar.
    bool bleed = false;

    RectLayout Layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    // Where this element is on the screen, in pixels.
    Rect ScreenRect() const;

    static void Fields(FieldList<UiRect>& f) {
        f.Add("anchorMin", &UiRect::anchorMin);
        f.Add("anchorMax", &UiRect::anchorMax);
        f.Add("pivot", &UiRect::pivot);
        f.Add("anchoredPosition", &UiRect::anchoredPosition);
        f.Add("sizeDelta", &UiRect::sizeDelta);
        f.Add("bleed", &UiRect::bleed);
    }
};

// An element's rectangle in its parent's layout coordinates, and the map from those to
// screen pixels (which carries the canvas scale and every transform above).
struct UiFrame {
    Rect rect;
    Mapping2D toScreen;

    Rect ScreenRect() const { return toScreen.Apply(rect); }
};

// The frame of any object, laid out from the outermost canvas above it; an object under no
// canvas (a label in the 3D scene) gets the whole screen.
UiFrame FrameOf(const SceneObject& object);

}  // namespace engine
