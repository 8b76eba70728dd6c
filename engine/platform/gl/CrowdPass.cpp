/*
 * Draws a crowd from one run of per-member records kept in a CrowdRecords texture. Create builds
 * the shaders and uploads the mesh once; after that each frame starts with Upload, which lays the
 * detail levels end to end and notes in first_ and count_ where each begins and how long it is.
 * The draw methods read those two arrays, so they need the Upload of the same scene before them.
 * DrawBodies treats mesh and cards as separate levels, while DrawFlat and DrawBlobShadows start at
 * the first level and run over the whole crowd.
 */
#include "engine/platform/gl/CrowdPass.h"

#include <algorithm>

#include "engine/platform/gl/Gl.h"

#include "engine/platform/gl/BlobShadowPass.h"
#include "engine/platform/gl/CrowdCardShaders.h"
#include "engine/platform/gl/CrowdCards.h"
#include "engine/platform/gl/CrowdMesh.h"
#include "engine/platform/gl/CrowdRecords.h"
#include "engine/platform/gl/InstanceAttributes.h"
#include "engine/platform/gl/SceneFrame.h"
#include "engine/platform/gl/SceneLighting.h"
#include "engine/platform/gl/Shader.h"
#include "engine/platform/gl/ShaderSources.h"

namespace engine {
namespace {

// Vertex slots of CrowdVertex.
constexpr GLuint kPosition = 0, kNormal = 1, kPaint = 2, kJoint = 9, kSwing = 10;
// The detail level drawn as cards, an index into first_, count_ and the scene's byLevel; level 0
// is the mesh.
constexpr int kCards = 1;

// Needs the vertex array and the vertex buffer bound already: the pointer call stores the buffer
// bound at that moment in the vertex array.
void PointVertexAttribute(GLuint slot, int size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(CrowdVertex), BufferOffset(offset));
}

// The mesh's vertices and indices into a vertex array.
void UploadMesh(CrowdPass::GpuMesh& mesh, const CrowdMesh& data) {
    const std::vector<CrowdVertex>& vertices = data.vertices;
    const std::vector<std::uint32_t>& indices = data.indices;
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CrowdVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    PointVertexAttribute(kPosition, 3, offsetof(CrowdVertex, position));
    PointVertexAttribute(kNormal, 3, offsetof(CrowdVertex, normal));
    PointVertexAttribute(kPaint, 4, offsetof(CrowdVertex, paint));
    PointVertexAttribute(kJoint, 3, offsetof(CrowdVertex, joint));
    PointVertexAttribute(kSwing, 3, offsetof(CrowdVertex, swing));
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(indices.size());
    // Unbound last, since a vertex array remembers its index buffer: a later
    // GL_ELEMENT_ARRAY_BUFFER binding would otherwise replace this mesh's.
    glBindVertexArray(0);
}

// A shader of the crowd, told where it finds the records; null when it does not build.
std::unique_ptr<Shader> Build(const char* name, const std::string& vertex, const std::string& fragment,
                              std::string& error) {
    std::unique_ptr<Shader> shader = Shader::Build(name, vertex.c_str(), fragment.c_str(), error);
    if (!shader) return nullptr;
    shader->Use();
    // A uniform's value stays with its program, so the sampler's unit is set once here and not in
    // every frame.
    shader->Set("uCrowdRecords", CrowdRecords::kUnit);
    return shader;
}

}  // namespace

// Defined here, where Shader and CrowdRecords are complete types, as the unique_ptr members need;
// the header only declares them.
CrowdPass::CrowdPass() = default;

// Any early return destroys the half-built pass, so mesh_ may still hold only zeros when the
// destructor runs.
std::unique_ptr<CrowdPass> CrowdPass::Create(std::string& error) {
    std::unique_ptr<CrowdPass> pass(new CrowdPass());
    pass->body_ = Build("crowd", ShaderSources::kCrowdVertex, ShaderSources::kCrowdFragment, error);
    if (!pass->body_) return nullptr;
    const auto parts = FindModel(kCrowdModel);
    for (const std::vector<CrowdCardPart>& card : GroupCrowdCards(BuildCrowdCards(parts))) {
        pass->cards_.push_back(
            Build("crowd cards", ShaderSources::CrowdCardVertex(card), ShaderSources::CrowdCardFragment(card), error));
        if (!pass->cards_.back()) return nullptr;
    }
    const std::vector<CrowdCardPart> outline = BuildCrowdOutlineCard(parts);
    pass->flatCards_ = Build("crowd outline", ShaderSources::CrowdCardVertex(outline),
                             ShaderSources::CrowdCardFlatFragment(outline), error);
    if (!pass->flatCards_) return nullptr;
    pass->blobShadow_ =
        Build("crowd shadow", ShaderSources::kCrowdShadowVertex, ShaderSources::kBlobShadowFragment, error);
    if (!pass->blobShadow_) return nullptr;
    UploadMesh(pass->mesh_, BuildCrowdMesh(parts));
    pass->records_ = std::make_unique<CrowdRecords>();
    return pass;
}

// OpenGL ignores the name 0 in these calls, so a pass that never reached UploadMesh can be
// destroyed too.
CrowdPass::~CrowdPass() {
    glDeleteVertexArrays(1, &mesh_.vertexArray);
    glDeleteBuffers(1, &mesh_.vertexBuffer);
    glDeleteBuffers(1, &mesh_.indexBuffer);
}

// With 3 members at level 0 and 5 at level 1, first_ begins 0, 3 and count_ begins 3, 5. An empty
// level gets a count of 0 and the same start as the level after it.
std::size_t CrowdPass::Upload(const SceneFrame& scene) {
    frameRecords_.clear();
    for (std::size_t level = 0; level < first_.size(); ++level) {
        const std::vector<InstanceData>& members = scene.crowd.byLevel[level];
        first_[level] = frameRecords_.size();
        count_[level] = members.size();
        frameRecords_.insert(frameRecords_.end(), members.begin(), members.end());
    }
    records_->Upload(frameRecords_);
    return frameRecords_.size();
}

void CrowdPass::DrawMesh(std::size_t first, std::size_t count) {
    // An instanced draw counts its instances from 0, and there is no base instance to shift that,
    // so the start of the range travels as a uniform.
    body_->Set("uFirst", static_cast<int>(first));
    glBindVertexArray(mesh_.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, mesh_.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

// `count` is the number of cards to draw, not of records passed over; with `every` above one the
// caller has already divided.
void CrowdPass::DrawCards(Shader& shader, std::size_t first, std::size_t count, std::size_t every) {
    shader.Set("uFirst", static_cast<int>(first));
    shader.Set("uEvery", static_cast<int>(every));
    records_->DrawCards(count);
}

void CrowdPass::SetCardCamera(Shader& shader, const SceneFrame& scene, const glm::mat4& shadow) const {
    const glm::mat4& view = scene.camera.view;
    const glm::mat4& projection = scene.camera.projection;
    shader.Set("uViewShadow", view * shadow);
    shader.Set("uProjection", projection);
    // The mat3 drops the view's translation, so the light's direction is only turned into view
    // space.
    const glm::vec3 toLight = glm::mat3(view) * -glm::normalize(scene.light.direction);
    // The second column of the view matrix is the world's y axis as seen in view space.
    shader.Set("uViewUp", glm::vec3(view[1]));
    shader.Set("uViewLight", toLight);
    // A member small on screen is seen along the view, near enough.
    shader.Set("uViewHalfway", glm::normalize(toLight + glm::vec3(0, 0, -1)));
}

int CrowdPass::DrawBodies(const SceneFrame& scene) {
    int draws = 0;
    if (count_[0] > 0) {
        SetSceneLighting(*body_, scene);
        DrawMesh(first_[0], count_[0]);
        ++draws;
    }
    if (count_[kCards] == 0) return draws;
    // A card faces the camera whichever way round its corners run.
    glDisable(GL_CULL_FACE);
    // One draw call per card shader covers all members of the level, so the number of calls does
    // not grow with the crowd.
    for (const std::unique_ptr<Shader>& card : cards_) {
        SetSceneLighting(*card, scene);
        SetCardCamera(*card, scene, glm::mat4(1.0f));
        DrawCards(*card, first_[kCards], count_[kCards]);
        ++draws;
    }
    glEnable(GL_CULL_FACE);
    return draws;
}

int CrowdPass::DrawFlat(const SceneFrame& scene, const glm::mat4& shadow, const glm::vec4& color) {
    const std::size_t count = scene.crowd.Count();
    if (count == 0) return 0;
    flatCards_->Use();
    SetCardCamera(*flatCards_, scene, shadow);
    flatCards_->Set("uFlatColor", color);
    const std::size_t every = BackdropShadowEvery(count);
    // The division rounds up so the tail keeps its card: 10 members with every = 4 give (10 + 3) /
    // 4 = 3 cards, for records 0, 4 and 8. It needs `every` to be at least 1.
    DrawCards(*flatCards_, first_[0], (count + every - 1) / every, every);
    return 1;
}

int CrowdPass::DrawBlobShadows(const SceneFrame& scene) {
    const std::size_t count = scene.crowd.Count();
    if (count == 0 || scene.shadowSurfaces.empty()) return 0;
    SetSceneLighting(*blobShadow_, scene);
    // The surfaces in view; more than the shader holds would be a course of tiny floors.
    const std::size_t surfaces =
        std::min<std::size_t>(scene.shadowSurfaces.size(), ShaderSources::kMaxCrowdShadowSurfaces);
    std::array<glm::vec4, ShaderSources::kMaxCrowdShadowSurfaces> extents, tops;
    for (std::size_t i = 0; i < surfaces; ++i) {
        const ShadowSurface& s = scene.shadowSurfaces[i];
        extents[i] = {s.left, s.right, s.front, s.back};
        // The height of the surface goes in x and its colour in y, z and w, which saves a third
        // uniform array.
        tops[i] = {s.top, glm::vec3(s.color)};
    }
    blobShadow_->Set("uSurfaceCount", static_cast<int>(surfaces));
    // Only the first `surfaces` entries were filled, so the spans stop there and the uninitialised
    // rest is never read.
    blobShadow_->Set("uSurfaceExtent", std::span<const glm::vec4>(extents.data(), surfaces));
    blobShadow_->Set("uSurfaceTop", std::span<const glm::vec4>(tops.data(), surfaces));
    blobShadow_->Set("uFadeHeight", ShadowSurfaces::kFadeHeight);
    blobShadow_->Set("uSpread", ShadowSurfaces::kSpread);
    blobShadow_->Set("uDarkest", BlobShadowPass::kDarkest);
    blobShadow_->Set("uLift", BlobShadowPass::kLift);
    glEnable(GL_BLEND);
    // GL_MIN keeps the darker value of each channel, so where shadows overlap they do not add up
    // to a darker patch. The blend factors play no part in it.
    glBlendEquation(GL_MIN);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawCards(*blobShadow_, first_[0], count);
    // The blend equation is global state, and turning GL_BLEND off does not reset it; left at
    // GL_MIN it would apply to the next blended draw.
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    return 1;
}

}  // namespace engine
