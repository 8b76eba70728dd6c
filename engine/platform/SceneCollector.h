#pragma once
#include <set>
#include <string>

#include "engine/platform/SceneFrame.h"

namespace engine {

class World;
class MeshRenderer;
class ParticleEffect;
class RichText;

// Gathers what the world shows this frame: the main camera, the light, every active mesh
// renderer (models taken apart into their primitives, humans posed by their animator), the
// live particles and the labels in the scene. Instances of the same mesh and texture land
// in one batch, so the number of batches does not grow with the crowd.
class SceneCollector {
public:
    void Collect(World& world, float aspect, SceneFrame& frame);

private:
    void AddRenderer(const MeshRenderer& renderer, SceneFrame& frame);
    void AddParticles(const ParticleEffect& effect, SceneFrame& frame);
    void AddLabel(const RichText& label, SceneFrame& frame);

    std::set<std::string> reportedMeshes_;
};

}  // namespace engine
