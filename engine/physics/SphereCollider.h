#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the largest axis of the object's scale scales its radius.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    static void Fields(FieldList<SphereCollider>& f) {
        f.Inherit<Collider>();
        f.Add("radius", &SphereCollider::radius);
    }

private:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeDimensions() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
    void ReportBadFields() const override;
};

}  // namespace engine
