#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "engine/platform/gl/InstanceBatch.h"

namespace engine {

// The frame's crowd as data its vertex stages read: each member's record (its InstanceData) in a
// float texture, and quads that draw a card per record in one plain draw call. A renderer that
// runs its vertex stage on the CPU sets its whole vertex pipeline up again for every instance of
// an instanced draw, which for a card of four corners costs far more than the corners themselves.
// Float textures read by texel serve GL 3.3 and WebGL 2 alike (the latter has no buffer textures).
class CrowdRecords {
public:
    // The texture unit the records are bound to while the crowd is drawn.
    static constexpr int kUnit = 1;
    // The GLSL that reads them: `RecordModel(int record)`, `RecordColor(int record)`,
    // `RecordParams(int record)` and `RecordPlace(int record)` (the model's origin) from the
    // sampler `uCrowdRecords`.
    static std::string ShaderReader();

    CrowdRecords();
    ~CrowdRecords();
    CrowdRecords(const CrowdRecords&) = delete;
    CrowdRecords& operator=(const CrowdRecords&) = delete;

    // Replaces the records with the frame's and binds them to kUnit.
    void Upload(std::span<const InstanceData> records);
    // `cards` quads of two triangles: the vertex stage finds card `gl_VertexID >> 2` and its corner
    // `gl_VertexID & 3`, whose bits pick the card's right and top.
    void DrawCards(std::size_t cards);

private:
    unsigned texture_ = 0;
    int rows_ = 0;
    unsigned quads_ = 0, quadIndices_ = 0;  // a vertex array of nothing but the quads' indices
    std::size_t quadCapacity_ = 0;
};

}  // namespace engine
