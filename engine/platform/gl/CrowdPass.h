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

class CrowdRecords;
class Shader;
struct SceneFrame;

// The crowd: the whole crowd model as one mesh close up and as cards smaller on screen
// (CrowdDetail.h), one instanced draw call for the mesh and one plain draw call for each card of
// a member, with the blob shadows and the shadow on the backdrop drawn from the same records
// (CrowdRecords.h), so a member costs one record however it is drawn.
class CrowdPass {
public:
    // Null, with the reason in `error`, when a shader does not build.
    static std::unique_ptr<CrowdPass> Create(std::string& error);
    ~CrowdPass();
    CrowdPass(const CrowdPass&) = delete;
    CrowdPass& operator=(const CrowdPass&) = delete;

    // Uploads the frame's crowd, level by level in one run; returns the records uploaded.
    std::size_t Upload(const SceneFrame& scene);
    // Each returns the draw calls it made. The members among the opaque scene:
    int DrawBodies(const SceneFrame& scene);
    // Their outlines flattened by `shadow` in `color`, a member as one card, fewer when crowded:
    int DrawFlat(const SceneFrame& scene, const glm::mat4& shadow, const glm::vec4& color);
    // Their blob shadows on the frame's shadow surfaces, as the blob shadow pass draws its own:
    int DrawBlobShadows(const SceneFrame& scene);

    // A mesh of the crowd on the GPU, drawn once per record.
    struct GpuMesh {
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };

private:
    CrowdPass();
    // `count` records from `first`: as the mesh, and as one card each of every `every`th.
    void DrawMesh(std::size_t first, std::size_t count);
    void DrawCards(Shader& shader, std::size_t first, std::size_t count, std::size_t every = 1);
    // The camera as the card shaders take it, the members flattened by `shadow` first.
    void SetCardCamera(Shader& shader, const SceneFrame& scene, const glm::mat4& shadow) const;

    std::unique_ptr<Shader> body_, flatCards_, blobShadow_;
    std::vector<std::unique_ptr<Shader>> cards_;  // a shader a card of a member
    GpuMesh mesh_;
    std::unique_ptr<CrowdRecords> records_;
    std::vector<InstanceData> frameRecords_;  // kept from frame to frame for its storage
    std::array<std::size_t, kCrowdDetailLevels> first_{}, count_{};
};

}  // namespace engine
