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
// renderer (models taken apart into their primitives), the crowd (one instance per member, at
// the detail its size on screen needs, posed by its animator), the live particles and the labels
// in the scene. Instances of the same mesh and texture land in one batch, so the number of
// batches does not grow with the crowd. A renderer whose mesh lies wholly outside the camera's
// view is left out, so a crowd costs what the camera sees. Renderers that cast blob shadows get
// one on the first surface below them; the crowd's are laid as it is drawn.
class SceneCollector {
public:
    // For a picture `viewportSize` pixels big.
    void Collect(World& world, glm::ivec2 viewportSize, SceneFrame& frame);

private:
    void AddRenderer(const MeshRenderer& renderer, SceneFrame& frame);
    void AddCrowdMember(const MeshRenderer& renderer, const glm::mat4& model, SceneFrame& frame) const;
    // A drawn renderer that takes blob shadows: `base` is the box of its mesh or first part,
    // `color` that box's colour.
    void AddShadowSurface(const glm::mat4& base, const glm::vec4& color);
    // A drawn renderer that casts a blob shadow of its own.
    void AddCaster(const MeshRenderer& renderer);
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
    glm::vec3 cameraPosition_{0.0f}, cameraForward_{0.0f, 0.0f, 1.0f};
    float focalPixels_ = 0.0f;
    std::unordered_map<const ModelPart*, float> modelRadii_;  // by the model's first part
};

}  // namespace engine
