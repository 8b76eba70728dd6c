#pragma once
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/platform/ModelLibrary.h"
#include "engine/platform/SceneFrame.h"
#include "engine/platform/ViewFrustum.h"

namespace engine {

class World;
class MeshRenderer;
class ParticleEffect;
class RichText;

// Gathers what the world shows this frame: the main camera, the light, every active mesh
// renderer (models taken apart into their primitives, humans posed by their animator), the
// live particles and the labels in the scene. Instances of the same mesh and texture land
// in one batch, so the number of batches does not grow with the crowd. A renderer whose mesh
// lies wholly outside the camera's view is left out, so a crowd costs what the camera sees.
class SceneCollector {
public:
    void Collect(World& world, float aspect, SceneFrame& frame);

private:
    void AddRenderer(const MeshRenderer& renderer, SceneFrame& frame);
    // Whether the mesh, `localRadius` around its object in its object's units, may show.
    bool MaySee(const glm::mat4& model, float localRadius) const;
    float ModelRadius(std::span<const ModelPart> parts);
    void AddParticles(const ParticleEffect& effect, SceneFrame& frame);
    void AddLabel(const RichText& label, SceneFrame& frame);

    std::set<std::string> reportedMeshes_;
    std::optional<ViewFrustum> view_;
    std::unordered_map<const ModelPart*, float> modelRadii_;  // by the model's first part
};

}  // namespace engine
