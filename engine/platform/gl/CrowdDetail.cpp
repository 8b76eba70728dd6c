#include "engine/platform/gl/CrowdDetail.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// How far a facet's middle may lie inside the true curve, in pixels: less than a pixel's
// coverage changes, so the eye cannot tell a coarser member from a finer one.
constexpr float kOutlineTolerance = 0.75f;
constexpr std::array<int, 4> kSlices = {4, 6, 8, 12};

}  // namespace

float PixelsPerUnit(float scale, float depth, float focalPixels) {
    if (depth <= 0.0f) return std::numeric_limits<float>::infinity();
    return scale * focalPixels / depth;
}

int CrowdDetailLevel(float pixelsPerUnit) {
    int level = 0;
    while (level + 1 < kCrowdDetailLevels && pixelsPerUnit <= kCrowdDetailLimit[static_cast<std::size_t>(level + 1)])
        ++level;
    return level;
}

int SlicesForRadius(float radiusPixels) {
    for (const int slices : kSlices) {
        const float sag = radiusPixels * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(slices)));
        if (sag <= kOutlineTolerance) return slices;
    }
    return kSlices.back();
}

}  // namespace engine
