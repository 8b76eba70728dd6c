#pragma once
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/MeshData.h"

namespace engine {

// What one drawn copy of a mesh carries to the GPU.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    // x: emission (0 lit, 1 flat colour); y: 1 when the texture is a text or sprite with alpha;
    // z: on a cube, how far in from each edge of a face it darkens, in world units (0 for none).
    glm::vec4 params{0.0f};
};

// Instances that share one draw call: the same mesh, texture (0 for none) and blending.
struct BatchKey {
    bool transparent = false;  // first, so opaque batches come first in draw order
    PrimitiveKind mesh = PrimitiveKind::Cube;
    std::uint32_t texture = 0;

    auto operator<=>(const BatchKey&) const = default;
};

// The instances of one frame grouped by batch; storage is kept from frame to frame.
class InstanceBatches {
public:
    void Add(const BatchKey& key, const InstanceData& instance) { batches_[key].push_back(instance); }
    void Clear();

    // Non-empty batches, opaque ones first.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [key, instances] : batches_)
            if (!instances.empty()) f(key, instances);
    }
    std::size_t BatchCount() const;
    std::size_t InstanceCount() const;

private:
    std::map<BatchKey, std::vector<InstanceData>> batches_;
};

}  // namespace engine
