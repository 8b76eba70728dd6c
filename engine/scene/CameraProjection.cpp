/*
 * Turns a camera's position, rotation and vertical field of view into matrices, and uses the same
 * geometry to place world points on the screen or find where the view meets a plane of constant z.
 * The functions keep no state. Callers build the view and projection first and hand them to the
 * point tests, so both must belong to the same camera and screen.
 */
#include "engine/scene/CameraProjection.h"

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

float FieldOfViewForAspect(float fieldOfViewDegrees, float aspect) {
    if (aspect <= 0.0f || aspect >= kPictureAspect) return fieldOfViewDegrees;
    // Half the height seen at distance 1 grows as the screen narrows: 60 degrees at aspect 0.45
    // gives 0.577 * 1.25 = 0.722, so about 71.6 degrees.
    const float halfHeight = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f) * kPictureAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfHeight));
}

glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 ProjectionMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(FieldOfViewForAspect(fieldOfViewDegrees, aspect)), aspect, nearClip,
                                 farClip);
}

std::optional<glm::vec3> WorldToScreenPoint(const glm::mat4& view, const glm::mat4& projection, glm::vec3 world,
                                            glm::vec2 screenSize) {
    const glm::vec4 eye = view * glm::vec4(world, 1.0f);
    // Must come before the division: clip.w equals eye.z in this projection, so it would be zero
    // or mirror the point.
    if (eye.z <= 0.0f) return std::nullopt;
    const glm::vec4 clip = projection * eye;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec3((ndc * 0.5f + 0.5f) * screenSize, eye.z);
}

glm::mat4 BillboardMatrix(glm::vec3 position, glm::quat cameraRotation, glm::vec2 size) {
    glm::mat4 m = glm::mat4_cast(cameraRotation);
    m[0] *= size.x;
    m[1] *= size.y;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

glm::vec3 AimOnPlane(glm::vec3 position, glm::quat rotation, float z) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const float along = forward.z > 1e-4f ? (z - position.z) / forward.z : 0.0f;
    return position + forward * along;
}

bool IsInView(const glm::mat4& view, const glm::mat4& projection, glm::vec3 world) {
    return IsInView(projection * view, world);
}

bool IsInView(const glm::mat4& viewProjection, glm::vec3 world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // Comparing with w instead of dividing by it needs w positive; the z test also applies the
    // near and far clips.
    if (clip.w <= 0.0f) return false;
    return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
}

float ViewReachBelow(glm::vec3 cameraPosition, glm::quat cameraRotation, float fieldOfViewDegrees, glm::vec3 point) {
    const float halfHeight = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    const glm::vec3 bottomEdge = cameraRotation * glm::vec3(0.0f, -halfHeight, 1.0f);
    // With 90 degrees, no rotation and a point 10 ahead at camera height, the edge is (0, -1, 1),
    // along is 10 and the result 10.
    const float along = bottomEdge.z != 0.0f ? (point.z - cameraPosition.z) / bottomEdge.z : -1.0f;
    if (along <= 0.0f) return std::numeric_limits<float>::infinity();
    return point.y - (cameraPosition.y + along * bottomEdge.y);
}

}  // namespace engine
