/*
 * Bakes a model's parts into one mesh at rest, storing in each vertex the colour rule, joint and
 * swing of its part. The colour rule and swing come from helpers that the crowd's cards use too,
 * so both ways of drawing a member agree.
 */
#include "engine/platform/gl/CrowdMesh.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"

namespace engine {

// The colour rule of a part, read from what it makes of a white and a black material.
glm::vec4 CrowdPaint(PartColor color) {
    const glm::vec3 onBlack(PartColorValue(color, {0, 0, 0, 1}));
    // Red alone gives the share, which holds for rules that scale all channels alike: one that
    // halves the material gives black and 0.5.
    const float share = PartColorValue(color, {1, 1, 1, 1}).r - onBlack.r;
    return {onBlack, share};
}

glm::vec3 CrowdSwing(const ModelPart& part) {
    // The vector's direction is the axis and its length the angle, so a swing of 0 gives the zero
    // vector.
    return QuatFromEuler(part.rotation) * glm::vec3(1, 0, 0) * glm::radians(part.swing);
}

CrowdMesh BuildCrowdMesh(std::span<const ModelPart> parts) {
    CrowdMesh mesh;
    for (const ModelPart& part : parts) {
        const glm::mat4 rest = PartMatrix(part, {});
        // The inverse transpose keeps normals square to surfaces that are scaled unevenly.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(rest)));
        const glm::vec4 paint = CrowdPaint(part.color);
        const glm::vec3 swing = CrowdSwing(part);
        const MeshData data = BuildPrimitive(part.mesh);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Vertex& v : data.vertices)
            mesh.vertices.push_back({glm::vec3(rest * glm::vec4(v.position, 1.0f)),
                                     glm::normalize(normalMatrix * v.normal), paint, part.joint, swing});
        // Each primitive counts its vertices from 0, so after 24 vertices its index 2 becomes 26.
        for (const std::uint32_t index : data.indices) mesh.indices.push_back(base + index);
    }
    return mesh;
}

float SwingPhase(const ModelPose& pose) {
    // A cycle of 0.25 gives 1, the full swing one way, and 0.75 gives -1.
    return pose.running ? std::sin(2.0f * std::numbers::pi_v<float> * pose.cycle) : 0.0f;
}

}  // namespace engine
