#include "engine/platform/gl/CrowdPass.h"

#include <algorithm>

#include "engine/platform/gl/Gl.h"

#include "engine/platform/gl/BlobShadowPass.h"
#include "engine/platform/gl/CrowdMesh.h"
#include "engine/platform/gl/InstanceAttributes.h"
#include "engine/platform/gl/MeshLibrary.h"
#include "engine/platform/gl/SceneFrame.h"
#include "engine/platform/gl/SceneLighting.h"
#include "engine/platform/gl/Shader.h"
#include "engine/platform/gl/ShaderSources.h"

namespace engine {
namespace {

// Vertex slots of kCrowdVertex.
constexpr GLuint kPosition = 0, kNormal = 1, kPaint = 2, kJoint = 9, kSwing = 10;
constexpr int kCoarsest = kCrowdDetailLevels - 1;

void PointVertexAttribute(GLuint slot, int size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(CrowdVertex), BufferOffset(offset));
}

}  // namespace

std::unique_ptr<CrowdPass> CrowdPass::Create(std::string& error) {
    std::unique_ptr<CrowdPass> pass(new CrowdPass());
    pass->body_ = Shader::Build("crowd", ShaderSources::kCrowdVertex, ShaderSources::kCrowdFragment, error);
    if (!pass->body_) return nullptr;
    pass->flat_ = Shader::Build("crowd outline", ShaderSources::kCrowdVertex, ShaderSources::kFlatFragment, error);
    if (!pass->flat_) return nullptr;
    pass->blobShadow_ =
        Shader::Build("crowd shadow", ShaderSources::kCrowdShadowVertex, ShaderSources::kBlobShadowFragment, error);
    if (!pass->blobShadow_) return nullptr;
    for (int level = 0; level < kCrowdDetailLevels; ++level)
        pass->Upload(pass->meshes_[static_cast<std::size_t>(level)], level);
    glGenVertexArrays(1, &pass->cornersOnly_);
    glBindVertexArray(pass->cornersOnly_);
    EnableInstanceAttributes();
    glBindVertexArray(0);
    return pass;
}

CrowdPass::~CrowdPass() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteVertexArrays(1, &cornersOnly_);
}

void CrowdPass::Upload(GpuMesh& mesh, int level) {
    const CrowdMesh data = BuildCrowdMesh(FindModel(kCrowdModel), level);
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(CrowdVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    PointVertexAttribute(kPosition, 3, offsetof(CrowdVertex, position));
    PointVertexAttribute(kNormal, 3, offsetof(CrowdVertex, normal));
    PointVertexAttribute(kPaint, 4, offsetof(CrowdVertex, paint));
    PointVertexAttribute(kJoint, 3, offsetof(CrowdVertex, joint));
    PointVertexAttribute(kSwing, 3, offsetof(CrowdVertex, swing));
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(data.indices.size());
    EnableInstanceAttributes();
    glBindVertexArray(0);
}

void CrowdPass::Append(const SceneFrame& scene, std::vector<InstanceData>& instances) {
    for (std::size_t level = 0; level < first_.size(); ++level) {
        const std::vector<InstanceData>& members = scene.crowd.byLevel[level];
        first_[level] = instances.size();
        count_[level] = members.size();
        instances.insert(instances.end(), members.begin(), members.end());
    }
}

void CrowdPass::DrawLevel(const MeshLibrary& meshes, int level, std::size_t first, std::size_t count) const {
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(level)];
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, meshes.InstanceBuffer());
    PointInstanceAttributes(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

int CrowdPass::DrawBodies(const SceneFrame& scene, const MeshLibrary& meshes) {
    if (scene.crowd.Count() == 0) return 0;
    SetSceneLighting(*body_, scene);
    int draws = 0;
    for (int level = 0; level < kCrowdDetailLevels; ++level) {
        const auto at = static_cast<std::size_t>(level);
        if (count_[at] == 0) continue;
        DrawLevel(meshes, level, first_[at], count_[at]);
        ++draws;
    }
    return draws;
}

int CrowdPass::DrawFlat(const SceneFrame& scene, const MeshLibrary& meshes, const glm::mat4& shadow,
                        const glm::vec4& color) {
    const std::size_t count = scene.crowd.Count();
    if (count == 0) return 0;
    flat_->Use();
    flat_->Set("uViewProjection", scene.camera.projection * scene.camera.view);
    flat_->Set("uShadow", shadow);
    flat_->Set("uFlatColor", color);
    DrawLevel(meshes, kCoarsest, first_[0], count);
    return 1;
}

int CrowdPass::DrawBlobShadows(const SceneFrame& scene, const MeshLibrary& meshes) {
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
        tops[i] = {s.top, glm::vec3(s.color)};
    }
    blobShadow_->Set("uSurfaceCount", static_cast<int>(surfaces));
    blobShadow_->Set("uSurfaceExtent", std::span<const glm::vec4>(extents.data(), surfaces));
    blobShadow_->Set("uSurfaceTop", std::span<const glm::vec4>(tops.data(), surfaces));
    blobShadow_->Set("uFadeHeight", ShadowSurfaces::kFadeHeight);
    blobShadow_->Set("uSpread", ShadowSurfaces::kSpread);
    blobShadow_->Set("uDarkest", BlobShadowPass::kDarkest);
    blobShadow_->Set("uLift", BlobShadowPass::kLift);
    glEnable(GL_BLEND);
    glBlendEquation(GL_MIN);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(cornersOnly_);
    glBindBuffer(GL_ARRAY_BUFFER, meshes.InstanceBuffer());
    PointInstanceAttributes(first_[0]);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    return 1;
}

}  // namespace engine
