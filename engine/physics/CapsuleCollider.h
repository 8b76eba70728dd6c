#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along the object's x (direction 0), y (1) or z (2) axis.
// `height` is its full length, caps included; a height below two radii makes a sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void Fields(FieldList<CapsuleCollider>& f) {
        f.Inherit<Collider>();
        f.Add("radius", &CapsuleCollider::radius);
        f.Add("height", &CapsuleCollider::height);
        f.Add("direction", &CapsuleCollider::direction);
    }

private:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeDimensions() const override { return {radius, height, static_cast<float>(direction), 0.0f}; }
    void ReportBadFields() const override;
};

}  // namespace engine
