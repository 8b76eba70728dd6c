#pragma once
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/ModelLibrary.h"
#include "engine/platform/gl/SceneFrame.h"
#include "engine/platform/gl/ViewFrustum.h"
#include "engine/scene/BlobShadows.h"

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
// Renderers that cast blob shadows get one on the first surface below them.
class SceneCollector {
public:
    void Collect(World& world, float aspect, SceneFrame& frame);

private:
    void AddRenderer(const MeshRenderer& renderer, SceneFrame& frame);
    // A drawn renderer's part in the blob shadows; `base` is the box of its mesh or first part,
    // `color` that box's colour.
    void AddShadowRoles(const MeshRenderer& renderer, const glm::mat4& base, const glm::vec4& color);
    void PlaceBlobShadows(SceneFrame& frame) const;
    // Whether the mesh, `localRadius` around its object in its object's units, may show.
    bool MaySee(const glm::mat4& model, float localRadius) const;
    float ModelRadius(std::span<const ModelPart> parts);
    void AddParticles(const ParticleEffect& effect, SceneFrame& frame);
    void AddLabel(const RichText& label, SceneFrame& frame);

    std::set<std::string> reportedMeshes_;
    ShadowSurfaces surfaces_;
    std::vector<glm::vec4> casters_;  // position and shadow size
    std::optional<ViewFrustum> view_;
    std::unordered_map<const ModelPart*, float> modelRadii_;  // by the model's first part
};

}  // namespace engine
