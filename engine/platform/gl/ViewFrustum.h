#pragma once
#include <array>

#include <glm/glm.hpp>

namespace engine {

// The six planes of a camera's view volume (clip depth -1..1), for skipping what cannot show.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);
    // Whether any part of the sphere may be inside.
    bool MaySee(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // normal inwards, unit length
};

}  // namespace engine
