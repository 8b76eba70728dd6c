#pragma once
#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

namespace engine {

// A body's velocities and what was added to them since its last step. A body keeps them itself,
// or in its slot of the sphere lane while it is stepped there.
struct BodyMotion {
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 pendingVelocity{0.0f};
    glm::vec3 pendingAngularVelocity{0.0f};
    glm::vec3 pendingAngularImpulse{0.0f};  // turned into angular velocity through the inertia tensor

    void ClearPending() { pendingVelocity = pendingAngularVelocity = pendingAngularImpulse = glm::vec3(0.0f); }
};

// What a body's own fields ask of its step.
struct MotionSettings {
    float drag;
    float angularDrag;
    bool useGravity;
    float maxAngularVelocity;
};

// One step of gravity, drag and what was added; `fromImpulse` is the pending angular impulse
// through the inverse inertia tensor. The spin comes out clamped to its maximum.
void Integrate(BodyMotion& motion, const MotionSettings& settings, const glm::vec3& fromImpulse,
               const glm::vec3& gravity, float dt);
// The spin cut down to `limit` (radians per second), its direction kept. Inline: every body's
// step clamps twice, and a spin within the limit costs a dot product.
inline glm::vec3 ClampedSpin(const glm::vec3& angularVelocity, float limit) {
    const float max = std::max(limit, 0.0f);
    if (glm::dot(angularVelocity, angularVelocity) <= max * max) return angularVelocity;
    return angularVelocity * (max / glm::length(angularVelocity));
}
// The pending angular impulse as a change of spin, through a body's inverse inertia (in its own
// space) turned to its pose.
glm::vec3 AngularImpulseAt(const btMatrix3x3& basis, const btVector3& inverseInertia, const glm::vec3& impulse);
// Bullet's exponential map of a spin over a step (btTransformUtil::integrateTransform), from the
// rotation itself instead of one read back out of a matrix.
btQuaternion IntegratedRotation(const btQuaternion& rotation, const btVector3& spin, btScalar dt);

}  // namespace engine
