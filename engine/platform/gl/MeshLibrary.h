#pragma once
#include <array>
#include <cstddef>

#include "engine/platform/gl/MeshData.h"

namespace engine {

// The built-in meshes on the GPU, each ready for instanced drawing from one shared buffer of
// InstanceData. Needs a current OpenGL context.
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Uploads the frame's instances; draws then pick theirs by offset.
    void UploadInstances(const void* data, std::size_t bytes);
    // One instanced draw call of `count` instances starting at `first` in the uploaded buffer.
    void Draw(PrimitiveKind kind, std::size_t first, std::size_t count);
    // The buffer the frame's instances are in, for passes that draw meshes of their own.
    unsigned InstanceBuffer() const { return instanceBuffer_; }

private:
    struct GpuMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };
    std::array<GpuMesh, kPrimitiveKindCount> meshes_{};
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace engine
