#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl/InstanceBatch.h"
#include "engine/scene/BlobShadows.h"

namespace engine {

class MeshLibrary;
class Shader;
struct SceneFrame;

// Soft dark ellipses on the floors below the crowd, all in one instanced draw call. A shadow
// darkens its floor's lit colour and keeps the darker of that and what is drawn, so a crowd's
// overlapping shadows are as dark as one.
class BlobShadowPass {
public:
    // How much of its floor's light a shadow takes away at its core.
    static constexpr float kDarkest = 0.85f;
    // Just above the surface, so the floor never shows through.
    static constexpr float kLift = 0.02f;

    // Null, with the reason in `error`, when the shader does not build.
    static std::unique_ptr<BlobShadowPass> Create(std::string& error);
    ~BlobShadowPass();

    // Adds a flat quad for each shadow to the frame's instances.
    void Append(const std::vector<BlobShadow>& shadows, std::vector<InstanceData>& instances);
    // Draws them over the opaque scene; false when there was nothing to draw.
    bool Draw(const SceneFrame& scene, MeshLibrary& meshes);

private:
    BlobShadowPass() = default;
    std::unique_ptr<Shader> shader_;
    std::size_t first_ = 0, count_ = 0;
};

}  // namespace engine
