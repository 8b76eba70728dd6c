/*
 * Builds the vertices and indices of the primitive shapes on the CPU. Flat shapes come from
 * AddFace; round ones are a profile, made by AddArc or given directly, that AddLathe sweeps around
 * the y axis, with AddDisc closing the cylinder. The helpers append to a mesh and offset their
 * indices by the vertices already there, so parts can be combined. Triangles run counter-clockwise
 * seen from outside, and new shapes must keep to that for culling.
 */
#include "engine/platform/gl/MeshData.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace engine {
namespace {

// Facets round the axis and from pole to pole of a round primitive.
struct MeshDetail {
    int slices, stacks;
};

constexpr MeshDetail kFine{24, 16};
constexpr MeshDetail kCoarse{12, 8};  // slices a multiple of 4, so the sizes stay exact
constexpr float kPi = std::numbers::pi_v<float>;

// In the order of PrimitiveKind, since PrimitiveByName turns the index found here straight into
// the enum.
constexpr std::array<std::string_view, kPrimitiveKindCount> kNames = {"Cube",  "Sphere", "Cylinder",    "Capsule",
                                                                      "Plane", "Quad",   "SmallSphere", "SmallCapsule"};

// One flat face: centre, normal, and two edge directions u, v with u x v = normal.
void AddFace(MeshData& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2 c : corners) mesh.vertices.push_back({centre + u * c.x + v * c.y, normal, (c + 1.0f) * 0.5f});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Cube() {
    MeshData mesh;
    const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    AddFace(mesh, x, {1, 0, 0}, y, z);
    AddFace(mesh, -x, {-1, 0, 0}, z, y);
    AddFace(mesh, y, {0, 1, 0}, z, x);
    AddFace(mesh, -y, {0, -1, 0}, x, z);
    AddFace(mesh, z, {0, 0, 1}, x, y);
    AddFace(mesh, -z, {0, 0, -1}, y, x);
    return mesh;
}

// A point of a profile swept around the y axis: distance from the axis, height, and the
// normal's outward and upward parts.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

// Sweeps a profile, listed from top to bottom, once around y.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int slices) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const auto ring = static_cast<std::uint32_t>(slices + 1);
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const ProfilePoint& p = profile[k];
        // The last vertex of a ring repeats the first one's place with u = 1; sharing a single
        // vertex would squeeze the whole texture backwards into the last slice.
        for (int j = 0; j <= slices; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
            const float c = std::cos(phi), s = std::sin(phi);
            const glm::vec2 uv(static_cast<float>(j) / static_cast<float>(slices),
                               static_cast<float>(k) / static_cast<float>(profile.size() - 1));
            mesh.vertices.push_back({{p.radius * c, p.y, p.radius * s},
                                     glm::normalize(glm::vec3(p.normalOut * c, p.normalUp, p.normalOut * s)),
                                     uv});
        }
    }
    for (std::uint32_t k = 0; k + 1 < profile.size(); ++k) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            // a and d lie on the upper ring, b and c below them on the next.
            const std::uint32_t a = base + k * ring + j, d = a + 1, b = a + ring, c = b + 1;
            // A ring of radius 0 (a pole) would make the triangle on its side degenerate.
            if (profile[k].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, d, c});
            if (profile[k + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, b});
        }
    }
}

// Half a sphere of radius 0.5 around (0, centreY, 0), from polar angle `from` to `to`.
void AddArc(std::vector<ProfilePoint>& profile, float centreY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float theta = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float s = std::sin(theta), c = std::cos(theta);
        // The sine of a float pi is not quite 0, so tiny radii are snapped to an exact 0, the
        // value by which AddLathe recognises a pole.
        profile.push_back({0.5f * (std::abs(s) < 1e-6f ? 0.0f : s), centreY + 0.5f * c, s, c});
    }
}

MeshData Sphere(MeshDetail detail) {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.0f, 0.0f, kPi, detail.stacks);
    AddLathe(mesh, profile, detail.slices);
    return mesh;
}

// Nothing builds the straight wall explicitly: the upper arc ends and the lower one starts at
// radius 0.5, at heights 0.5 and -0.5, and AddLathe joins the two rings. The whole is 2 high.
MeshData Capsule(MeshDetail detail) {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0.0f, kPi / 2, detail.stacks / 2);
    AddArc(profile, -0.5f, kPi / 2, kPi, detail.stacks / 2);
    AddLathe(mesh, profile, detail.slices);
    return mesh;
}

// The rim gets vertices of its own, even where it meets a wall, because its normals point along y
// and not outwards.
void AddDisc(MeshData& mesh, float y, bool facingUp, int slices) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal(0, facingUp ? 1.0f : -1.0f, 0);
    mesh.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
    for (int j = 0; j <= slices; ++j) {
        const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
        const float c = std::cos(phi), s = std::sin(phi);
        mesh.vertices.push_back({{0.5f * c, y, 0.5f * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
        const std::uint32_t here = centre + 1 + j, next = here + 1;
        // Seen from below the rim runs the other way round, so the order of the triangle swaps
        // with the side it faces.
        if (facingUp)
            mesh.indices.insert(mesh.indices.end(), {centre, next, here});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, here, next});
    }
}

MeshData Cylinder(MeshDetail detail) {
    MeshData mesh;
    AddLathe(mesh, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}}, detail.slices);
    AddDisc(mesh, 1.0f, true, detail.slices);
    AddDisc(mesh, -1.0f, false, detail.slices);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    // Half edges of 5 make a plane of 10 by 10.
    AddFace(mesh, {0, 0, 0}, {0, 1, 0}, {0, 0, 5}, {5, 0, 0});
    return mesh;
}

// Texture rows run downwards from the image's top, so the quad's v grows downwards too.
MeshData Quad() {
    MeshData mesh;
    AddFace(mesh, {0, 0, 0}, {0, 0, -1}, {0, 0.5f, 0}, {0.5f, 0, 0});
    for (Vertex& v : mesh.vertices) v.uv = {v.position.x + 0.5f, 0.5f - v.position.y};
    return mesh;
}

}  // namespace

// The match is exact, including case; an unknown name gives nullopt and no default shape.
std::optional<PrimitiveKind> PrimitiveByName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PrimitiveKind>(i);
    return std::nullopt;
}

MeshData BuildPrimitive(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Cube: return Cube();
        case PrimitiveKind::Sphere: return Sphere(kFine);
        case PrimitiveKind::Cylinder: return Cylinder(kFine);
        case PrimitiveKind::Capsule: return Capsule(kFine);
        case PrimitiveKind::Plane: return Plane();
        case PrimitiveKind::Quad: return Quad();
        case PrimitiveKind::SmallSphere: return Sphere(kCoarse);
        case PrimitiveKind::SmallCapsule: return Capsule(kCoarse);
    }
    // Reached only by a value outside the enum's named ones, which gets a cube rather than an
    // empty mesh.
    return Cube();
}

}  // namespace engine
