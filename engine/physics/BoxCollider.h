#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, in the object's own space) around `center`.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    static void Fields(FieldList<BoxCollider>& f) {
        f.Inherit<Collider>();
        f.Add("size", &BoxCollider::size);
    }

private:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec4 ShapeDimensions() const override { return {size, 0.0f}; }
    void ReportBadFields() const override;
};

}  // namespace engine
