#pragma once
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The picture the cameras are set up for: portrait 9:16. A narrower (taller) screen keeps the
// picture's width of the world and sees more of it above and below.
inline constexpr float kPictureAspect = 9.0f / 16.0f;

// The vertical field of view in degrees that a camera set up with `fieldOfViewDegrees` for the
// picture's aspect has on a screen of `aspect`: the same on one as wide or wider, taller on a
// narrower one, so the width it sees stays the same.
float FieldOfViewForAspect(float fieldOfViewDegrees, float aspect);

// Camera matrices for the engine's left-handed space (x right, y up, z forward): the view
// looks along the camera's +z, so world +x stays on the screen's right.
glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation);
// Vertical field of view in degrees (as set up for the picture's aspect, widened on a narrower
// screen); clip depth -1..1.
glm::mat4 ProjectionMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);

// A world point in screen pixels (origin bottom left, `screenSize` across), with z its
// distance in front of the camera; nullopt for a point at or behind the camera.
std::optional<glm::vec3> WorldToScreenPoint(const glm::mat4& view, const glm::mat4& projection, glm::vec3 world,
                                            glm::vec2 screenSize);

// The placement of a quad (x right, y up, one unit across) of `size` world units, centred
// at `position` and facing a camera of that rotation.
glm::mat4 BillboardMatrix(glm::vec3 position, glm::quat cameraRotation, glm::vec2 size);

// Where the forward axis of a camera at `position` turned by `rotation` meets the plane z = `z`;
// the camera's own position when it looks along that plane.
glm::vec3 AimOnPlane(glm::vec3 position, glm::quat rotation, float z);

// Whether a world point lies inside the picture (in front of the camera, within its edges).
bool IsInView(const glm::mat4& view, const glm::mat4& projection, glm::vec3 world);
// The same for `viewProjection` = projection × view, made once for many points.
bool IsInView(const glm::mat4& viewProjection, glm::vec3 world);

// How far below `point` the bottom edge of the picture (at its middle) meets the upright
// plane through `point` that faces the camera's z: the stretch of a vertical course drawn
// below it. Negative when the point itself is below the picture; infinite when that edge
// never meets the plane in front of the camera.
float ViewReachBelow(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfViewDegrees, glm::vec3 point);

}  // namespace engine
