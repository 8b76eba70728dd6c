#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles whose corners, taken in order, turn so that (b - a) x (c - a) points out of the surface.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The built-in meshes, in the usual game-engine sizes: a unit cube, a sphere one across,
// a cylinder and a capsule two high and one across (along y), a 10 x 10 plane facing +y,
// and a unit quad in the xy plane facing -z (towards a camera that looks along +z).
// The small sphere and capsule have fewer facets, for the little parts of a crowd's models.
enum class PrimitiveKind { Cube, Sphere, Cylinder, Capsule, Plane, Quad, SmallSphere, SmallCapsule };
inline constexpr int kPrimitiveKindCount = 8;

// "Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", "SmallSphere", "SmallCapsule";
// nullopt for any other name.
std::optional<PrimitiveKind> PrimitiveByName(std::string_view name);

MeshData BuildPrimitive(PrimitiveKind kind);

}  // namespace engine
