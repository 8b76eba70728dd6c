#pragma once
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Camera matrices for the engine's left-handed space (x right, y up, z forward): the view
// looks along the camera's +z, so world +x stays on the screen's right.
glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation);
// Vertical field of view in degrees; clip depth -1..1.
glm::mat4 ProjectionMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);

// A world point in screen pixels (origin bottom left, `screenSize` across), with z its
// distance in front of the camera; nullopt for a point at or behind the camera.
std::optional<glm::vec3> WorldToScreenPoint(const glm::mat4& view, const glm::mat4& projection, glm::vec3 world,
                                            glm::vec2 screenSize);

// The placement of a quad (x right, y up, one unit across) of `size` world units, centred
// at `position` and facing a camera of that rotation.
glm::mat4 BillboardMatrix(glm::vec3 position, glm::quat cameraRotation, glm::vec2 size);

}  // namespace engine
