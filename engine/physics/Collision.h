#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class SceneObject;

// What a component learns about a solid contact: the collider it touched (on the other
// side), that collider's object, and where and along which direction they touch.
struct Collision {
    Collider* collider = nullptr;
    SceneObject* sceneObject = nullptr;
    glm::vec3 point{0.0f};   // world point between the two surfaces
    glm::vec3 normal{0.0f};  // unit direction from the other collider towards this side
};

}  // namespace engine
