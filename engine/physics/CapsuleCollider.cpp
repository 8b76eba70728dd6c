/*
 * Builds a Bullet capsule from the collider's fields and a scale. MakeShape turns bad values into
 * usable ones without a word: negative sizes lose their sign and an unknown direction becomes y.
 * ReportBadFields logs those same cases.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/FieldText.h"

namespace engine {
namespace {

using CapsuleMaker = std::unique_ptr<btCollisionShape> (*)(btScalar radius, btScalar cylinder);
template <class Shape>
std::unique_ptr<btCollisionShape> Make(btScalar radius, btScalar cylinder) {
    return std::make_unique<Shape>(radius, cylinder);
}
constexpr CapsuleMaker kCapsuleAlong[] = {&Make<btCapsuleShapeX>, &Make<btCapsuleShape>, &Make<btCapsuleShapeZ>};
constexpr int kDefaultDirection = 1;

bool ValidDirection(int direction) { return direction >= 0 && direction < 3; }

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    const int axis = ValidDirection(direction) ? direction : kDefaultDirection;
    // Caps stay round, so the larger scale across the axis sets the radius.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(std::abs(radius) * across, kMinExtent);
    const float length = std::abs(height) * scale[axis];
    // Bullet's height leaves out the caps: radius 0.5 and height 2 give 1 at scale 1; with x
    // scaled by 2 the radius is 1 and 0 remains, a sphere.
    return kCapsuleAlong[axis](r, std::max(length - 2 * r, 0.0f));
}

void CapsuleCollider::ReportBadFields() const {
    const std::string where = Describe("CapsuleCollider");
    if (radius < 0 || height < 0)
        Log::Error(where + ": radius and height must not be negative, got " + FieldText(radius) + " and " +
                   FieldText(height) + "; using their absolute values");
    if (!ValidDirection(direction))
        Log::Error(where + ": direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(direction) + "; using 1");
}

}  // namespace engine
