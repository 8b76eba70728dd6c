/*
 * Builds left-handed view, projection and billboard matrices with GLM, and takes a world point
 * through the first two to a pixel.
 */
#include "engine/platform/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ViewMatrix(glm::vec3 position, glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 ProjectionMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect, nearClip, farClip);
}

std::optional<glm::vec3> WorldToScreenPoint(const glm::mat4& view, const glm::mat4& projection, glm::vec3 world,
                                            glm::vec2 screenSize) {
    const glm::vec4 eye = view * glm::vec4(world, 1.0f);
    // This comes before the division: clip.w equals eye.z in this projection, so a point level
    // with the camera would divide by zero and one behind it would land mirrored on the screen.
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

}  // namespace engine
