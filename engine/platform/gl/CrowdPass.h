#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/CrowdDetail.h"
#include "engine/platform/gl/InstanceBatch.h"

namespace engine {

class MeshLibrary;
class Shader;
struct SceneFrame;

// The crowd: the whole crowd model as one mesh close up and as cards smaller on screen
// (CrowdDetail.h), one instanced draw call for the mesh and one for each card of a member, with
// the blob shadows and the shadow on the backdrop drawn from the same instances, so a member
// costs one instance however it is drawn.
class CrowdPass {
public:
    // Null, with the reason in `error`, when a shader does not build.
    static std::unique_ptr<CrowdPass> Create(std::string& error);
    ~CrowdPass();
    CrowdPass(const CrowdPass&) = delete;
    CrowdPass& operator=(const CrowdPass&) = delete;

    // Adds the frame's crowd to its instances, level by level in one run.
    void Append(const SceneFrame& scene, std::vector<InstanceData>& instances);
    // Each returns the draw calls it made. The members among the opaque scene:
    int DrawBodies(const SceneFrame& scene, const MeshLibrary& meshes);
    // Their outlines flattened by `shadow` in `color`, a member as one card, fewer when crowded:
    int DrawFlat(const SceneFrame& scene, const MeshLibrary& meshes, const glm::mat4& shadow, const glm::vec4& color);
    // Their blob shadows on the frame's shadow surfaces, as the blob shadow pass draws its own:
    int DrawBlobShadows(const SceneFrame& scene, const MeshLibrary& meshes);

    // A mesh of the crowd on the GPU, read with the frame's instances.
    struct GpuMesh {
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };

private:
    CrowdPass() = default;
    // `count` instances from `first`, reading every `every`th: as the mesh, and as one card each.
    void DrawMesh(const MeshLibrary& meshes, const GpuMesh& mesh, std::size_t first, std::size_t count) const;
    void DrawCards(const MeshLibrary& meshes, std::size_t first, std::size_t count, std::size_t every = 1) const;
    // The camera as the card shaders take it, the members flattened by `shadow` first.
    void SetCardCamera(Shader& shader, const SceneFrame& scene, const glm::mat4& shadow) const;

    std::unique_ptr<Shader> body_, flatCards_, blobShadow_;
    std::vector<std::unique_ptr<Shader>> cards_;  // a shader a card of a member
    GpuMesh mesh_;
    unsigned cornersOnly_ = 0;  // a vertex array of nothing but the instance slots
    std::array<std::size_t, kCrowdDetailLevels> first_{}, count_{};
};

}  // namespace engine
