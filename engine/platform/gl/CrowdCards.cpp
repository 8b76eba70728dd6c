#include "engine/platform/gl/CrowdCards.h"

#include <algorithm>
#include <limits>

#include "engine/platform/gl/CrowdMesh.h"

namespace engine {
namespace {

bool IsCapsule(PrimitiveKind kind) { return kind == PrimitiveKind::Capsule || kind == PrimitiveKind::SmallCapsule; }

// A round part at rest: the centres of its end caps and its radius.
struct CardAxis {
    glm::vec3 from, to;
    float radius;
};

CardAxis AxisOf(const ModelPart& part) {
    const glm::mat4 rest = PartMatrix(part, {});
    const glm::vec3 centre(rest[3]);
    // The primitives are one across; a capsule stands two tall, a sphere one.
    const float across = glm::length(glm::vec3(rest[0])), along = glm::length(glm::vec3(rest[1])),
                deep = glm::length(glm::vec3(rest[2]));
    if (!IsCapsule(part.mesh)) return {centre, centre, 0.5f * std::max({across, along, deep})};
    const float radius = 0.5f * std::max(across, deep);
    const glm::vec3 half = glm::vec3(rest[1]) / along * std::max(along - radius, 0.0f);
    return {centre + half, centre - half, radius};
}

void AddCard(CrowdCards& cards, const CardAxis& axis, const glm::vec4& paint, const glm::vec3& joint,
             const glm::vec3& swing) {
    const auto base = static_cast<std::uint32_t>(cards.vertices.size());
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        cards.vertices.push_back({axis.from, axis.to, paint, joint, swing, glm::vec3(corner, axis.radius)});
    cards.indices.insert(cards.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

CrowdCards BuildCrowdCards(std::span<const ModelPart> parts) {
    CrowdCards cards;
    for (const ModelPart& part : parts)
        AddCard(cards, AxisOf(part), CrowdPaint(part.color), part.joint, CrowdSwing(part));
    return cards;
}

CrowdCards BuildCrowdOutlineCard(std::span<const ModelPart> parts) {
    CrowdCards card;
    if (parts.empty()) return card;
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    float widest = 0.0f;
    for (const ModelPart& part : parts) {
        const CardAxis axis = AxisOf(part);
        low = glm::min(low, glm::min(axis.from, axis.to) - axis.radius);
        high = glm::max(high, glm::max(axis.from, axis.to) + axis.radius);
        widest = std::max(widest, axis.radius);
    }
    const float radius = std::min(widest, 0.5f * (high.y - low.y));
    const glm::vec3 middle = 0.5f * (low + high);
    AddCard(card, {{middle.x, high.y - radius, middle.z}, {middle.x, low.y + radius, middle.z}, radius},
            glm::vec4(0.0f), middle, glm::vec3(0.0f));
    return card;
}

}  // namespace engine
