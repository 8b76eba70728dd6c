#include "engine/platform/gl/CrowdMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/platform/gl/CrowdDetail.h"

namespace engine {
namespace {

// A round part at a coarse level: as many facets as its size on screen at the level's bound needs.
MeshData PartMesh(const ModelPart& part, const glm::mat4& rest, int level) {
    if (level == 0) return BuildPrimitive(part.mesh);
    // The primitives are one across, so half an axis's length is the part's radius along it.
    const float radius = 0.5f * std::max(glm::length(glm::vec3(rest[0])), glm::length(glm::vec3(rest[2])));
    const int slices = SlicesForRadius(radius * kCrowdDetailLimit[static_cast<std::size_t>(level)]);
    return BuildPrimitive(part.mesh, {slices, 2 * ((slices + 3) / 4)});
}

// The colour rule of a part, read from what it makes of a white and a black material.
glm::vec4 Paint(PartColor color) {
    const glm::vec3 onBlack(PartColorValue(color, {0, 0, 0, 1}));
    const float share = PartColorValue(color, {1, 1, 1, 1}).r - onBlack.r;
    return {onBlack, share};
}

}  // namespace

CrowdMesh BuildCrowdMesh(std::span<const ModelPart> parts, int level) {
    CrowdMesh mesh;
    for (const ModelPart& part : parts) {
        const glm::mat4 rest = PartMatrix(part, {});
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(rest)));
        const glm::vec4 paint = Paint(part.color);
        const glm::vec3 swing = QuatFromEuler(part.rotation) * glm::vec3(1, 0, 0) * glm::radians(part.swing);
        const MeshData data = PartMesh(part, rest, level);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Vertex& v : data.vertices)
            mesh.vertices.push_back({glm::vec3(rest * glm::vec4(v.position, 1.0f)),
                                     glm::normalize(normalMatrix * v.normal), paint, part.joint, swing});
        for (const std::uint32_t index : data.indices) mesh.indices.push_back(base + index);
    }
    return mesh;
}

float SwingPhase(const ModelPose& pose) {
    return pose.running ? std::sin(2.0f * std::numbers::pi_v<float> * pose.cycle) : 0.0f;
}

}  // namespace engine
