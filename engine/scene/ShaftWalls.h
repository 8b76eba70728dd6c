#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace engine {

// The side walls of a vertical shaft round the course, `halfWidth` either side of its object's
// world x, reaching from its object's world z `depth` back towards the wall behind. Each wall
// shows the camera an inner face in panels that darken with depth and a front face `thickness`
// wide; the panels are fixed in the world, so they stream past as the camera falls.
class ShaftWalls : public Component {
public:
    float halfWidth = 12.0f;
    float depth = 7.5f;
    float thickness = 8.0f;
    glm::vec4 color{0.58f, 0.45f, 0.9f, 1.0f};
    glm::vec4 rimColor{0.74f, 0.62f, 0.98f, 1.0f};
    float panelSize = 3.0f;
    float depthShade = 0.5f;  // how much darker the inner faces are at the back
    float bottomY = -1.0e6f;  // the world height where the walls end and the shaft opens out

    static void Fields(FieldList<ShaftWalls>& f) {
        f.Add("halfWidth", &ShaftWalls::halfWidth);
        f.Add("depth", &ShaftWalls::depth);
        f.Add("thickness", &ShaftWalls::thickness);
        f.Add("color", &ShaftWalls::color);
        f.Add("rimColor", &ShaftWalls::rimColor);
        f.Add("panelSize", &ShaftWalls::panelSize);
        f.Add("depthShade", &ShaftWalls::depthShade);
        f.Add("bottomY", &ShaftWalls::bottomY);
    }
};

}  // namespace engine
