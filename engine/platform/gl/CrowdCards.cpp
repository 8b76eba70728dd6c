#include "engine/platform/gl/CrowdCards.h"

#include <algorithm>

#include "engine/platform/gl/CrowdMesh.h"

namespace engine {
namespace {

bool IsCapsule(PrimitiveKind kind) { return kind == PrimitiveKind::Capsule || kind == PrimitiveKind::SmallCapsule; }

}  // namespace

CrowdCards BuildCrowdCards(std::span<const ModelPart> parts) {
    CrowdCards cards;
    for (const ModelPart& part : parts) {
        const glm::mat4 rest = PartMatrix(part, {});
        const glm::vec3 centre(rest[3]);
        // The primitives are one across; a capsule stands two tall, a sphere one.
        const float across = glm::length(glm::vec3(rest[0])), along = glm::length(glm::vec3(rest[1])),
                    deep = glm::length(glm::vec3(rest[2]));
        glm::vec3 from = centre, to = centre;
        float radius = 0.5f * std::max({across, along, deep});
        if (IsCapsule(part.mesh)) {
            radius = 0.5f * std::max(across, deep);
            const glm::vec3 half = glm::vec3(rest[1]) / along * std::max(along - radius, 0.0f);
            from = centre + half;
            to = centre - half;
        }
        const glm::vec4 paint = CrowdPaint(part.color);
        const glm::vec3 swing = CrowdSwing(part);
        const auto base = static_cast<std::uint32_t>(cards.vertices.size());
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            cards.vertices.push_back({from, to, paint, part.joint, swing, glm::vec3(corner, radius)});
        cards.indices.insert(cards.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return cards;
}

}  // namespace engine
