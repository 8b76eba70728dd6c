#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/gl/InstanceBatch.h"

namespace engine {

class MeshLibrary;
class Shader;
struct SceneFrame;

// The shaft's two side walls: boxes as tall as the picture round where the camera looks, in
// one instanced draw call.
class ShaftPass {
public:
    // Null, with the reason in `error`, when the shader does not build.
    static std::unique_ptr<ShaftPass> Create(std::string& error);
    ~ShaftPass();

    // Adds the walls of the frame's shaft, if it has one, to the frame's instances.
    void Append(const SceneFrame& scene, std::vector<InstanceData>& instances);
    // Draws them before the course; false when the frame has no shaft.
    bool Draw(const SceneFrame& scene, MeshLibrary& meshes);

private:
    ShaftPass() = default;
    std::unique_ptr<Shader> shader_;
    std::size_t first_ = 0;
    bool appended_ = false;
};

}  // namespace engine
