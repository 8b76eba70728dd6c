#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Material.h"

namespace engine {

// Draws a mesh at its object's transform. `mesh` names a primitive ("Cube", "Sphere",
// "Cylinder", "Capsule", "Plane") or a model the renderer builds from primitives.
// With `receiveShadows`, the top of an opaque mesh (of a model, of its first part) takes the
// blob shadows of what falls above it; a `blobShadowSize` above 0 casts one that many units across.
class MeshRenderer : public Component {
public:
    std::string mesh = "Cube";
    MaterialRef material;
    bool receiveShadows = false;
    float blobShadowSize = 0.0f;

    const Material& GetMaterial() const { return material ? *material : *Material::Default(); }
    void SetMaterial(MaterialRef value) { material = std::move(value); }

    static void Fields(FieldList<MeshRenderer>& f) {
        f.Add("mesh", &MeshRenderer::mesh);
        f.Add("material", &MeshRenderer::material);
        f.Add("receiveShadows", &MeshRenderer::receiveShadows);
        f.Add("blobShadowSize", &MeshRenderer::blobShadowSize);
    }
};

}  // namespace engine
