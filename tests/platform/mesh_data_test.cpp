/*
 * Builds the primitive meshes and checks their geometry: bounds, winding, normals, texture
 * coordinates and facet counts. The fixture looks a kind up by name and builds its mesh afresh for
 * each test, so the parameterised tests share no mesh. The plain tests cover the name lookup, the
 * detail of the small kinds and the facing of the flat shapes.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/platform/gl/MeshData.h"

namespace engine {
namespace {

struct PrimitiveCase {
    const char* name;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {
protected:
    // The name is both the lookup key and the test's name. It must be a known primitive, because
    // the lookup result is dereferenced unchecked.
    MeshData mesh = BuildPrimitive(*PrimitiveByName(GetParam().name));
};

// The small kinds are held to the same bounds as the full ones, so even a coarse shape needs
// vertices at the extremes of each axis.
TEST_P(PrimitiveTest, HasTheUsualSize) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (const Vertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], GetParam().boundsMin[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(high[axis], GetParam().boundsMax[axis], 1e-4f) << "axis " << axis;
    }
}

// The cross product follows the index order, so it shows which way a triangle is wound. Quad
// corners taken as (-0.5, -0.5), (-0.5, 0.5), (0.5, 0.5) give (0, 0, -1), which agrees with the
// quad's normal; swapping the last two would flip the sign.
TEST_P(PrimitiveTest, EveryTriangleTurnsOutwardsAlongItsNormals) {
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The length is twice the triangle's area. A triangle without area has no direction to
        // compare with its normals.
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
        const glm::vec3 normals = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
}

TEST_P(PrimitiveTest, NormalsAreUnitLength) {
    for (const Vertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{"Cube", glm::vec3(-0.5f), glm::vec3(0.5f)},
                                           PrimitiveCase{"Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                                           PrimitiveCase{"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           PrimitiveCase{"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           PrimitiveCase{"Plane", {-5, 0, -5}, {5, 0, 5}},
                                           PrimitiveCase{"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                                           PrimitiveCase{"SmallSphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                                           PrimitiveCase{"SmallCapsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveNamesTest, OnlyTheKnownNamesArePrimitives) {
    // The loop relies on the kinds being numbered from 0 without gaps.
    for (int k = 0; k < kPrimitiveKindCount; ++k)
        EXPECT_FALSE(BuildPrimitive(static_cast<PrimitiveKind>(k)).indices.empty());
    EXPECT_EQ(PrimitiveByName("Capsule"), PrimitiveKind::Capsule);
    // The lookup is case-sensitive, and "Human" names a model built from primitives, not a
    // primitive.
    EXPECT_FALSE(PrimitiveByName("cube"));
    EXPECT_FALSE(PrimitiveByName("Human"));
    EXPECT_FALSE(PrimitiveByName(""));
}

// Both sides count indices; the division by 3 sets the required saving and does not turn indices
// into triangles.
TEST(PrimitiveDetailTest, SmallKindsHaveFewerFacets) {
    EXPECT_LT(BuildPrimitive(PrimitiveKind::SmallSphere).indices.size(),
              BuildPrimitive(PrimitiveKind::Sphere).indices.size() / 3);
    EXPECT_LT(BuildPrimitive(PrimitiveKind::SmallCapsule).indices.size(),
              BuildPrimitive(PrimitiveKind::Capsule).indices.size() / 3);
}

TEST(PrimitiveFacingTest, PlaneFacesUpAndQuadFacesTheCamera) {
    for (const Vertex& v : BuildPrimitive(PrimitiveKind::Plane).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    for (const Vertex& v : BuildPrimitive(PrimitiveKind::Quad).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(PrimitiveFacingTest, QuadShowsItsImageUpright) {
    // Image rows run down from the top: the quad's top edge samples row 0.
    for (const Vertex& v : BuildPrimitive(PrimitiveKind::Quad).vertices) {
        // The top left corner (-0.5, 0.5) gets uv (0, 0) and the bottom right (0.5, -0.5) gets (1,
        // 1).
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.y);
    }
}

}  // namespace
}  // namespace engine
#endif
