/*
 * Chooses a member's level of detail and the spacing of shadow casters by arithmetic alone, with
 * no state.
 */
#include "engine/platform/gl/CrowdDetail.h"

namespace engine {

float PixelsPerUnit(float scale, float depth, float focalPixels) {
    if (depth <= 0.0f) return std::numeric_limits<float>::infinity();
    return scale * focalPixels / depth;
}

int CrowdDetailLevel(float pixelsPerUnit) {
    int level = 0;
    // The bound is inclusive: 64 pixels give level 1, 65 or infinity level 0.
    while (level + 1 < kCrowdDetailLevels && pixelsPerUnit <= kCrowdDetailLimit[static_cast<std::size_t>(level + 1)])
        ++level;
    return level;
}

std::size_t BackdropShadowEvery(std::size_t members) {
    // Rounds up, so 301 members give 2 and 151 of them cast.
    return members <= kMostBackdropShadows ? 1 : (members + kMostBackdropShadows - 1) / kMostBackdropShadows;
}

}  // namespace engine
