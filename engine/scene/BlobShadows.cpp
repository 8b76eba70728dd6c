/*
 * Scans the surfaces for the one under a caster, then sizes and fades the shadow by the height
 * above it.
 */
#include "engine/scene/BlobShadows.h"

namespace engine {

const ShadowSurface* ShadowSurfaces::Below(glm::vec3 point) const {
    const ShadowSurface* best = nullptr;
    // Of equal tops, the first added wins.
    for (const ShadowSurface& s : surfaces_)
        if (s.top <= point.y && s.Holds(point) && (!best || s.top > best->top)) best = &s;
    return best;
}

std::optional<BlobShadow> ShadowSurfaces::ShadowOf(glm::vec3 point, float size) const {
    const ShadowSurface* surface = Below(point);
    if (!surface || size <= 0.0f) return std::nullopt;
    // Never negative, as Below skips higher tops; 9 units up gives 0.5, so radius is 0.65 * size
    // and strength 0.5.
    const float height = (point.y - surface->top) / kFadeHeight;
    if (height >= 1.0f) return std::nullopt;
    // Higher up, the shadow spreads and pales.
    return BlobShadow{
        {point.x, surface->top, point.z}, size * 0.5f * (1.0f + kSpread * height), 1.0f - height, *surface};
}

}  // namespace engine
