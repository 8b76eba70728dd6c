/*
 * Keeps the crowd's records in a float texture, 256 to a row, and draws cards as plain indexed
 * quads without vertex attributes. Upload fills the texture and leaves it bound to kUnit, where
 * the GLSL from ShaderReader looks records up by number; DrawCards then only supplies vertex
 * numbers. Texture and index buffer both grow to twice the need and never shrink, so a steady
 * crowd causes no new allocations.
 */
#include "engine/platform/gl/CrowdRecords.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/platform/gl/Gl.h"

namespace engine {
namespace {

// InstanceData is a mat4 and two vec4, 96 bytes, hence 6 texels: the model in 0 to 3, the colour
// in 4, the params in 5.
constexpr int kTexelsPerRecord = sizeof(InstanceData) / sizeof(glm::vec4);
static_assert(sizeof(InstanceData) == kTexelsPerRecord * sizeof(glm::vec4), "a record is whole texels");
// Records a row of the texture: 1,536 texels across, within the 2,048 that WebGL 2 promises.
constexpr int kRecordsPerRow = 256;
constexpr int kRowTexels = kRecordsPerRow * kTexelsPerRecord;
// The fewest quads the index buffer grows by.
constexpr std::size_t kFewestQuads = 1024;

constexpr int TexelOf(std::size_t offset) { return static_cast<int>(offset / sizeof(glm::vec4)); }

const float* Texels(const InstanceData* records) { return &records->model[0][0]; }

}  // namespace

// The constants are written from the C++ layout, so the shader follows when InstanceData changes.
// The colour of record 300 is at x = 300 % 256 * 6 + 4 = 268, y = 300 / 256 = 1.
std::string CrowdRecords::ShaderReader() {
    return "const int kRecordsPerRow = " + std::to_string(kRecordsPerRow) +
           ", kTexelsPerRecord = " + std::to_string(kTexelsPerRecord) +
           ", kModelTexel = " + std::to_string(TexelOf(offsetof(InstanceData, model))) +
           ", kColorTexel = " + std::to_string(TexelOf(offsetof(InstanceData, color))) +
           ", kParamsTexel = " + std::to_string(TexelOf(offsetof(InstanceData, params))) + ";\n" +
           R"(uniform highp sampler2D uCrowdRecords;
vec4 RecordTexel(int record, int texel) {
    ivec2 at = ivec2(record % kRecordsPerRow * kTexelsPerRecord + texel, record / kRecordsPerRow);
    return texelFetch(uCrowdRecords, at, 0);
}
mat4 RecordModel(int record) {
    return mat4(RecordTexel(record, kModelTexel), RecordTexel(record, kModelTexel + 1),
                RecordTexel(record, kModelTexel + 2), RecordTexel(record, kModelTexel + 3));
}
vec4 RecordColor(int record) { return RecordTexel(record, kColorTexel); }
vec4 RecordParams(int record) { return RecordTexel(record, kParamsTexel); }
vec3 RecordPlace(int record) { return RecordTexel(record, kModelTexel + 3).xyz; }
)";
}

CrowdRecords::CrowdRecords() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Float textures do not filter in WebGL 2; texelFetch reads them whole anyway.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenVertexArrays(1, &quads_);
    glGenBuffers(1, &quadIndices_);
}

CrowdRecords::~CrowdRecords() {
    glDeleteTextures(1, &texture_);
    glDeleteVertexArrays(1, &quads_);
    glDeleteBuffers(1, &quadIndices_);
}

// 600 records need 3 rows, and a texture too small for them is made 6 rows high. Rows 0 and 1 go
// up whole, then the remaining 88 records as 528 texels of row 2. With no records the texture is
// only bound.
void CrowdRecords::Upload(std::span<const InstanceData> records) {
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const int count = static_cast<int>(records.size());
    const int rows = (count + kRecordsPerRow - 1) / kRecordsPerRow;
    if (rows > rows_) {
        rows_ = std::max(2 * rows, 4);
        // New storage drops the old contents, which is harmless because the whole frame is written
        // right after.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, rows_, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    // The full rows, then what is left of the last.
    const int fullRows = count / kRecordsPerRow, left = count % kRecordsPerRow;
    if (fullRows > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, fullRows, GL_RGBA, GL_FLOAT, Texels(records.data()));
    if (left > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, left * kTexelsPerRecord, 1, GL_RGBA, GL_FLOAT,
                        Texels(records.data() + fullRows * kRecordsPerRow));
    // Back to unit 0, so that texture calls after this do not replace the records on kUnit.
    glActiveTexture(GL_TEXTURE0);
}

void CrowdRecords::DrawCards(std::size_t cards) {
    glBindVertexArray(quads_);
    if (cards > quadCapacity_) {
        // For 600 cards this makes room for 1,200 quads. Indices depend only on the quad's number,
        // so they are rewritten only on growth.
        quadCapacity_ = std::max(2 * cards, kFewestQuads);
        std::vector<std::uint32_t> indices;
        indices.reserve(6 * quadCapacity_);
        for (std::uint32_t corner = 0; corner < 4 * quadCapacity_; corner += 4)
            for (std::uint32_t at : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(corner + at);
        // With quads_ bound, this binding becomes part of the vertex array, and later draws need
        // only bind that. The second quad's indices are 4, 5, 6, 6, 5, 7.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * cards), GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
