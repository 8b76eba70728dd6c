/*
 * Reduces a model's parts to the axes and radii that the card shaders hold as constants.
 * BuildCrowdCards measures each part from its rest matrix and adds its paint, joint and swing;
 * GroupCrowdCards then splits such a list into cards. BuildCrowdOutlineCard measures the parts the
 * same way but folds them into one still capsule.
 */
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
    // Equal ends mark a ball, both for GroupCrowdCards and for the kRound table of the shaders.
    if (!IsCapsule(part.mesh)) return {centre, centre, 0.5f * std::max({across, along, deep})};
    const float radius = 0.5f * std::max(across, deep);
    // A capsule is two tall, so `along` is half its height, and less the radius it reaches a cap's
    // centre: 1.0 and 0.3 put the ends 0.7 from the middle. When the radius is no less than
    // `along`, both ends meet and the part becomes a ball.
    const glm::vec3 half = glm::vec3(rest[1]) / along * std::max(along - radius, 0.0f);
    return {centre + half, centre - half, radius};
}

}  // namespace

std::vector<CrowdCardPart> BuildCrowdCards(std::span<const ModelPart> parts) {
    std::vector<CrowdCardPart> cards;
    for (const ModelPart& part : parts) {
        const CardAxis axis = AxisOf(part);
        cards.push_back({axis.from, axis.to, axis.radius, CrowdPaint(part.color), part.joint, CrowdSwing(part)});
    }
    return cards;
}

std::vector<std::vector<CrowdCardPart>> GroupCrowdCards(std::span<const CrowdCardPart> parts) {
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const CrowdCardPart& part : parts) {
        low = std::min({low, part.from.y - part.radius, part.to.y - part.radius});
        high = std::max({high, part.from.y + part.radius, part.to.y + part.radius});
    }
    std::vector<std::vector<CrowdCardPart>> cards;
    std::vector<CrowdCardPart> upper, lower;
    // The sum of a part's end heights is twice its middle, so it is compared with low + high,
    // twice the model's. Ends at 1.2 and 1.6 in a model from 0 to 2 give 2.8 against 2, the upper
    // card; a tie goes to the lower.
    for (const CrowdCardPart& part : parts) {
        if (part.from == part.to)
            cards.push_back({part});
        else
            (part.from.y + part.to.y > low + high ? upper : lower).push_back(part);
    }
    // An empty half is left out, as the shader tables need at least one part.
    for (std::vector<CrowdCardPart>* card : {&upper, &lower})
        if (!card->empty()) cards.push_back(std::move(*card));
    return cards;
}

std::vector<CrowdCardPart> BuildCrowdOutlineCard(std::span<const ModelPart> parts) {
    if (parts.empty()) return {};
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    float widest = 0.0f;
    for (const ModelPart& part : parts) {
        const CardAxis axis = AxisOf(part);
        low = glm::min(low, glm::min(axis.from, axis.to) - axis.radius);
        high = glm::max(high, glm::max(axis.from, axis.to) + axis.radius);
        widest = std::max(widest, axis.radius);
    }
    // Without the cap at half the height, a wide, low model would put the upper end below the
    // lower one.
    const float radius = std::min(widest, 0.5f * (high.y - low.y));
    const glm::vec3 middle = 0.5f * (low + high);
    return {{{middle.x, high.y - radius, middle.z},
             {middle.x, low.y + radius, middle.z},
             radius,
             glm::vec4(0.0f),
             middle,
             glm::vec3(0.0f)}};
}

}  // namespace engine
