#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/ModelLibrary.h"

namespace engine {

// The model a crowd is made of. Each member is one instance of one mesh holding all its parts;
// the vertex stage swings the limbs, so the CPU writes one instance per member and no more.
inline constexpr std::string_view kCrowdModel = "Human";

struct CrowdVertex {
    glm::vec3 position;  // at rest, in the model's units
    glm::vec3 normal;
    // The colour is the material's times paint.a plus paint.rgb: a part in the material, in a
    // shade of it, or in a fixed colour of its own.
    glm::vec4 paint;
    glm::vec3 joint;  // where the part hangs from
    // The axis the part swings about while running, times its widest swing in radians; zero for
    // a part that keeps still.
    glm::vec3 swing;
};

struct CrowdMesh {
    std::vector<CrowdVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The model's parts at rest in one mesh, each as its own primitive.
CrowdMesh BuildCrowdMesh(std::span<const ModelPart> parts);

// A part's colour rule as CrowdVertex::paint holds it, and its swing as CrowdVertex::swing.
glm::vec4 CrowdPaint(PartColor color);
glm::vec3 CrowdSwing(const ModelPart& part);

// What a member's instance carries for its pose: the share of the widest swing its limbs are at
// (sin of the run cycle) while running, 0 standing still.
float SwingPhase(const ModelPose& pose);

}  // namespace engine
