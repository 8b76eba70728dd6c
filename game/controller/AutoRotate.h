#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

// Spins its own object at a steady rate, scaled by frame time.
class AutoRotate : public engine::Component {
public:
    glm::vec3 speed{0.0f, 48.0f, 0.0f};  // degrees per second about the object's own x, y, z

    static void Fields(engine::FieldList<AutoRotate>& f) { f.Add("speed", &AutoRotate::speed); }

private:
    void OnUpdate() override;
};
