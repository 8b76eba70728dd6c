#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace engine {

// The wall behind a vertical course, at its object's world z, facing the camera: tiled in two
// colours with a darker band every few rows, so a fall reads against it; darker towards the
// sides, like the inside of a shaft. Everything opaque in front of it casts a shadow on it,
// shifted by `shadowSlope` (x and y) per unit of depth in front of the wall.
class Backdrop : public Component {
public:
    glm::vec4 color{0.42f, 0.5f, 0.95f, 1.0f};
    glm::vec4 altColor{0.5f, 0.58f, 1.0f, 1.0f};
    glm::vec4 bandColor{0.3f, 0.36f, 0.8f, 1.0f};
    float tileSize = 4.0f;
    int rowsPerBand = 4;
    glm::vec2 shadowSlope{0.3f, -0.45f};
    glm::vec4 shadowColor{0.05f, 0.05f, 0.3f, 0.3f};

    static void Fields(FieldList<Backdrop>& f) {
        f.Add("color", &Backdrop::color);
        f.Add("altColor", &Backdrop::altColor);
        f.Add("bandColor", &Backdrop::bandColor);
        f.Add("tileSize", &Backdrop::tileSize);
        f.Add("rowsPerBand", &Backdrop::rowsPerBand);
        f.Add("shadowSlope", &Backdrop::shadowSlope);
        f.Add("shadowColor", &Backdrop::shadowColor);
    }
};

}  // namespace engine
