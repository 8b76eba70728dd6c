#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The flat top of something that takes blob shadows: its extent across (x) and in depth (z),
// and its colour, which a shadow darkens.
struct ShadowSurface {
    float left = 0.0f, right = 0.0f;
    float front = 0.0f, back = 0.0f;
    float top = 0.0f;
    glm::vec4 color{1.0f};

    bool Holds(glm::vec3 point) const {
        return point.x >= left && point.x <= right && point.z >= front && point.z <= back;
    }
};

// A soft round shadow on a surface, straight below what casts it.
struct BlobShadow {
    glm::vec3 centre{0.0f};  // on the surface's top
    float radius = 0.0f;
    float strength = 0.0f;  // 1 right on the surface, 0 at the fade height
    ShadowSurface surface;  // the shadow is cut off at its edges
};

// The surfaces of one frame, and where the shadows of what falls above them land.
class ShadowSurfaces {
public:
    // Above this height over the surface below it, a caster has no shadow.
    static constexpr float kFadeHeight = 18.0f;
    // At the fade height a shadow is this much wider than right on its surface.
    static constexpr float kSpread = 0.6f;

    void Clear() { surfaces_.clear(); }
    void Add(const ShadowSurface& surface) { surfaces_.push_back(surface); }
    bool Empty() const { return surfaces_.empty(); }
    const std::vector<ShadowSurface>& All() const { return surfaces_; }

    // The highest surface at or below `point` whose extent holds it.
    const ShadowSurface* Below(glm::vec3 point) const;
    // The shadow of something `size` across at `point`; none where nothing lies within the fade height.
    std::optional<BlobShadow> ShadowOf(glm::vec3 point, float size) const;

private:
    std::vector<ShadowSurface> surfaces_;
};

}  // namespace engine
