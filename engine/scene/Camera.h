#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

namespace engine {

// A perspective camera looking along its object's forward (+z) axis.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.45f, 0.72f, 0.95f, 1.0f};

    // The first active camera on an object tagged "MainCamera"; null when there is none.
    static Camera* Main();

    static void Fields(FieldList<Camera>& f) {
        f.Add("fieldOfView", &Camera::fieldOfView);
        f.Add("nearClip", &Camera::nearClip);
        f.Add("farClip", &Camera::farClip);
        f.Add("backgroundColor", &Camera::backgroundColor);
    }
};

// A directional light shining along its object's forward axis.
class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    float ambient = 0.35f;

    static void Fields(FieldList<Light>& f) {
        f.Add("color", &Light::color);
        f.Add("intensity", &Light::intensity);
        f.Add("ambient", &Light::ambient);
    }
};

}  // namespace engine
