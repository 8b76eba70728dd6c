#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/FieldText.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::max(glm::abs(size) * scale * 0.5f, glm::vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps its margin inside the box; a thin box needs a thinner one.
    box->setMargin(std::min({box->getMargin(), half.x, half.y, half.z}));
    return box;
}

void BoxCollider::ReportBadFields() const {
    if (size.x < 0 || size.y < 0 || size.z < 0)
        Log::Error(Describe("BoxCollider") + ": size must not be negative, got " + FieldText(size) +
                   "; using its absolute value");
}

}  // namespace engine
