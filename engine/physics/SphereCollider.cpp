/*
 * Makes a collider's Bullet sphere from its radius and scale, and reports a negative radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/FieldText.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    // With radius 0.5, scale (1, 3, 2) gives 1.5; the floor kMinExtent applies when radius or
    // scale is zero.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(std::abs(radius) * largest, kMinExtent));
}

void SphereCollider::ReportBadFields() const {
    if (radius < 0)
        Log::Error(Describe("SphereCollider") + ": radius must not be negative, got " + FieldText(radius) +
                   "; using its absolute value");
}

}  // namespace engine
