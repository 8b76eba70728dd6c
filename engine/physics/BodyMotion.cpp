#include "engine/physics/BodyMotion.h"

#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

void Integrate(BodyMotion& motion, const MotionSettings& settings, const glm::vec3& fromImpulse,
               const glm::vec3& gravity, float dt) {
    glm::vec3 v = motion.velocity + motion.pendingVelocity;
    if (settings.useGravity) v += gravity * dt;
    if (settings.drag > 0.0f) v /= 1.0f + settings.drag * dt;
    glm::vec3 w = motion.angularVelocity + motion.pendingAngularVelocity + fromImpulse;
    if (settings.angularDrag > 0.0f) w /= 1.0f + settings.angularDrag * dt;
    motion.velocity = v;
    motion.angularVelocity = ClampedSpin(w, settings.maxAngularVelocity);
    motion.ClearPending();
}

glm::vec3 AngularImpulseAt(const btMatrix3x3& basis, const btVector3& inverseInertia, const glm::vec3& impulse) {
    if (impulse == glm::vec3(0.0f)) return glm::vec3(0.0f);
    // The inverse inertia tensor in world space, as a rigid body keeps it.
    const btMatrix3x3 inverseInertiaWorld = basis.scaled(inverseInertia) * basis.transpose();
    return ToGlm(inverseInertiaWorld * ToBullet(impulse));
}

btQuaternion IntegratedRotation(const btQuaternion& rotation, const btVector3& spin, btScalar dt) {
    const btScalar angle2 = spin.length2();
    btScalar angle = angle2 > SIMD_EPSILON ? btSqrt(angle2) : btScalar(0);
    if (angle * dt > ANGULAR_MOTION_THRESHOLD) angle = ANGULAR_MOTION_THRESHOLD / dt;
    // Half the turn's angle: halving is exact, so one sine and cosine serve both of Bullet's
    // products, angle × dt × 0.5 and 0.5 × angle × dt.
    const btScalar half = angle * dt * btScalar(0.5);
    btScalar sine = 0, cosine = 1;
    sincosf(half, &sine, &cosine);
    // Below a thousandth of a radian a second, the Taylor series of the sinc function.
    const btVector3 axis = angle < btScalar(0.001)
                               ? spin * (btScalar(0.5) * dt - (dt * dt * dt) * btScalar(0.020833333333) * angle * angle)
                               : spin * (sine / angle);
    const btQuaternion turn(axis.x(), axis.y(), axis.z(), cosine);
    btQuaternion turned = turn * rotation;
    // Bullet normalizes it safely, then keeps it if its length is above epsilon: only a turn that
    // was long enough to normalize is long enough to keep.
    if (!(turned.length2() > SIMD_EPSILON)) return rotation;
    return turned.normalize();
}

}  // namespace engine
