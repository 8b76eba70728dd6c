/*
 * Builds the primitives once on the GPU and draws runs of instances from one streamed buffer. The
 * constructor leaves each vertex array with its vertex layout, index buffer and instance
 * attributes. UploadInstances then refills the shared buffer, and Draw aims the instance
 * attributes at one run of it, so the upload must come before the draws that read it.
 */
#include "engine/platform/gl/MeshLibrary.h"

#include <cstdint>

#include "engine/platform/gl/Gl.h"

#include "engine/platform/gl/InstanceAttributes.h"

namespace engine {
namespace {

// Vertex slots shared with the lit shader.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2;

}  // namespace

MeshLibrary::MeshLibrary() {
    glGenBuffers(1, &instanceBuffer_);
    for (int k = 0; k < kPrimitiveKindCount; ++k) {
        const MeshData data = BuildPrimitive(static_cast<PrimitiveKind>(k));
        GpuMesh& mesh = meshes_[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &mesh.vertexArray);
        glBindVertexArray(mesh.vertexArray);

        glGenBuffers(1, &mesh.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              BufferOffset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, uv)));

        glGenBuffers(1, &mesh.indexBuffer);
        // The index buffer binding is stored in the bound vertex array, which is why Draw can pass
        // a null index pointer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<int>(data.indices.size());

        // Attribute pointers take the buffer bound at the time of the call, so the instance buffer
        // has to replace the mesh's vertex buffer first.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        EnableInstanceAttributes();
        PointInstanceAttributes(0);
    }
    glBindVertexArray(0);
}

MeshLibrary::~MeshLibrary() {
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

void MeshLibrary::UploadInstances(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each frame, so the driver never waits for last frame's draws.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    // The capacity grows to twice the request and never shrinks: 1000 bytes into an empty library
    // reserve 2000, and a later 1500 fits without growing.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void MeshLibrary::Draw(PrimitiveKind kind, std::size_t first, std::size_t count) {
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(kind)];
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // OpenGL 3.3 draw calls take no first instance, so the start of the run is set by moving the
    // attribute pointers.
    PointInstanceAttributes(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace engine
