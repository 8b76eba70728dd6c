#pragma once
#include <span>
#include <string_view>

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

// Models that a MeshRenderer's `mesh` may name besides the primitives, built from them:
//   "Human"          a little person one unit tall (centred), body in the material, running limbs
//   "GateFloor"      a breakable floor, 6 x 1.1 x 3 with its top 0.3 above its centre, darker rims
//   "CalculateGate"  an arithmetic gate: a glassy panel 4 x 0.15 x 3 in the material, in a metal frame
//   "ChainSawBlade"  a saw blade 2.4 across facing the camera (spins about z), with teeth
//   "Pendulum"       a rod 4 long hanging from its pivot with a heavy ball in the material
//   "Coin"           a gold coin 0.8 across facing the camera
//   "Goal"           the goal basin, 8 x 0.5 x 4 in the material, with raised rims
// Empty for any other name.
std::span<const ModelPart> FindModel(std::string_view name);

// The part's placement inside its model in this pose.
glm::mat4 PartMatrix(const ModelPart& part, const ModelPose& pose);

// The fixed colours of PartColor; Material and MaterialShade follow `material`.
glm::vec4 PartColorValue(PartColor color, const glm::vec4& material);

}  // namespace engine
