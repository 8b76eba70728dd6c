#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Material.h"

namespace engine {

// Draws a mesh at its object's transform. `mesh` names a primitive ("Cube", "Sphere",
// "Cylinder", "Capsule", "Plane") or a model the renderer builds from primitives.
class MeshRenderer : public Component {
public:
    std::string mesh = "Cube";
    MaterialRef material;

    const Material& GetMaterial() const { return material ? *material : *Material::Default(); }
    void SetMaterial(MaterialRef value) { material = std::move(value); }

    static void Fields(FieldList<MeshRenderer>& f) {
        f.Add("mesh", &MeshRenderer::mesh);
        f.Add("material", &MeshRenderer::material);
    }
};

}  // namespace engine
