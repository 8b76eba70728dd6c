#include "engine/platform/gl/ViewFrustum.h"

namespace engine {

// Each plane is the last row of the matrix plus or minus one of the others (Gribb and Hartmann).
ViewFrustum::ViewFrustum(const glm::mat4& m) {
    const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = row(3) + row(axis);
        planes_[2 * axis + 1] = row(3) - row(axis);
    }
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool ViewFrustum::MaySee(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

}  // namespace engine
