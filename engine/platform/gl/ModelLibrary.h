#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/MeshData.h"

namespace engine {

// Where a part of a model takes its colour from.
enum class PartColor {
    Material,       // the renderer's material
    MaterialShade,  // the material, darker (trims, rims)
    Skin,
    Dark,
    Metal,
    Gold,
    GoldLight,
};

// One primitive of a model. The part hangs from a joint at `joint` (turned by `rotation`,
// Euler degrees), the mesh sits `offset` from the joint and is scaled by `scale`.
// A part with a `swing` turns about its joint's x axis by swing * sin(run cycle) while running.
struct ModelPart {
    PrimitiveKind mesh;
    glm::vec3 joint{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 scale{1.0f};
    PartColor color = PartColor::Material;
    float swing = 0.0f;  // degrees
};

// The pose of an animated model this frame: whether it runs, and where in its cycle it is
// (one cycle per unit).
struct ModelPose {
    bool running = false;
    float cycle = 0.0f;
};

// The model a MeshRenderer's `mesh` names besides the primitives: the parts of the asset
// "Models/<name>" (see ReadModel), read once and kept for the program's life. Empty when there is
// no such asset, or when the asset holds no part it could read.
std::span<const ModelPart> FindModel(std::string_view name);

// The parts of a model file's JSON text:
//   { "parts": [ { "mesh": "Cube", "joint": [x, y, z], "rotation": [x, y, z], "offset": [x, y, z],
//                  "scale": [x, y, z], "color": "MaterialShade", "swing": 45, "ring": 12 } ] }
// Only "mesh" is needed (a primitive's name); "color" names a PartColor; "ring": N stands for N
// copies of the part turned evenly about the joint's z axis (teeth round a blade). A bad field is
// logged with the file and its place and keeps its default; a part without a mesh is left out.
std::vector<ModelPart> ReadModel(std::string_view text, const std::string& file);

// The part's placement inside its model in this pose.
glm::mat4 PartMatrix(const ModelPart& part, const ModelPose& pose);

// The fixed colours of PartColor; Material and MaterialShade follow `material`.
glm::vec4 PartColorValue(PartColor color, const glm::vec4& material);

}  // namespace engine
