#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// Something a canvas draws: an image or a text. It fills its object's UI rectangle, and it
// can take the pointer (raycastTarget) for itself or for a handler on an object above it.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // Set by a button to show its state over `color`; not saved.
    glm::vec4 stateTint{1.0f};

    Rect ScreenRect() const;
    // The colour to draw with: colour, state tint and the alpha of the canvas groups above.
    glm::vec4 DrawColor() const;
    // Takes the pointer at `screenPoint`: a raycast target on an active object, not under a
    // canvas group that lets the pointer through.
    bool HitTest(glm::vec2 screenPoint) const;

    static void Fields(FieldList<Graphic>& f) {
        f.Add("color", &Graphic::color);
        f.Add("raycastTarget", &Graphic::raycastTarget);
    }

protected:
    Graphic() = default;
};

}  // namespace engine
