#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/platform/gl/CrowdCards.h"
#include "engine/platform/gl/CrowdDetail.h"
#include "engine/platform/gl/CrowdMesh.h"
#include "engine/platform/gl/ModelLibrary.h"

namespace engine {
namespace {

// Sizes worked by hand: the game's camera 36 behind the ball with a 55 degree view in a picture
// 960 high has a focal length of 480 / tan 27.5 = 922 pixels.
TEST(CrowdDetailTest, TheLevelFollowsTheSizeOnScreen) {
    struct Case {
        float scale, depth, focal;
        float pixelsPerUnit;
        int level;
    };
    const Case cases[] = {
        {1.8f, 36.0f, 922.0f, 46.1f, 1},   // a human of the crowd in play
        {1.8f, 10.0f, 922.0f, 166.0f, 0},  // one right in front of the camera
        {1.0f, 14.41f, 922.0f, 64.0f, 1},  // a level's bound belongs to it
        {1.0f, 14.3f, 922.0f, 64.5f, 0},   // just past it
        {1.8f, 200.0f, 922.0f, 8.3f, 1},  {1.0f, 1000.0f, 922.0f, 0.9f, 1},
    };
    for (const Case& c : cases) {
        const float pixels = PixelsPerUnit(c.scale, c.depth, c.focal);
        EXPECT_NEAR(pixels, c.pixelsPerUnit, 0.1f) << c.scale << " at " << c.depth;
        EXPECT_EQ(CrowdDetailLevel(pixels), c.level) << pixels << " pixels per unit";
    }
    EXPECT_EQ(CrowdDetailLevel(PixelsPerUnit(1.0f, 0.0f, 922.0f)), 0) << "at the camera";
}

// Up to the bound every member casts a shadow on the backdrop; past it, one in so many, never
// more casters than the bound.
TEST(CrowdDetailTest, ACrowdedBackdropTakesFewerShadows) {
    const std::size_t most = kMostBackdropShadows;
    const struct {
        std::size_t members, every;
    } cases[] = {{0, 1}, {1, 1}, {most, 1}, {most + 1, 2}, {2 * most, 2}, {2 * most + 1, 3}, {1000, 4}};
    for (const auto& c : cases) {
        const std::size_t every = BackdropShadowEvery(c.members);
        EXPECT_EQ(every, c.every) << c.members << " members";
        EXPECT_LE((c.members + every - 1) / every, most) << c.members << " members";
    }
}

TEST(CrowdMeshTest, TheCloseUpMeshHoldsEveryPartAsItsPrimitive) {
    const auto parts = FindModel(kCrowdModel);
    ASSERT_FALSE(parts.empty());
    std::size_t vertices = 0;
    for (const ModelPart& part : parts) vertices += BuildPrimitive(part.mesh).vertices.size();
    EXPECT_EQ(BuildCrowdMesh(parts).vertices.size(), vertices);
}

// Worked by hand from the human's model: a part's axis runs between the centres of its end caps
// and its radius is that of its wider round axis, so axis and radius span the part.
TEST(CrowdCardsTest, EachPartSpansItsPrimitive) {
    const auto parts = FindModel(kCrowdModel);
    const std::vector<CrowdCardPart> cards = BuildCrowdCards(parts);
    ASSERT_EQ(cards.size(), parts.size());
    struct Case {
        std::size_t part;
        glm::vec3 from, to;
        float radius;
    };
    const Case cases[] = {
        // The body at 0.06: 0.3 wide, 0.17 up and down, so its caps' centres lie 0.02 either side.
        {0, {0, 0.08f, 0}, {0, 0.04f, 0}, 0.15f},
        {1, {0, 0.35f, 0}, {0, 0.35f, 0}, 0.13f},  // the head: a sphere, its axis a point
        // A leg 0.17 below its hip at -0.1: 0.11 wide, 0.16 up and down.
        {4, {-0.075f, -0.165f, 0}, {-0.075f, -0.375f, 0}, 0.055f},
    };
    for (const Case& c : cases) {
        const CrowdCardPart& card = cards[c.part];
        EXPECT_LT(glm::length(card.from - c.from), 1e-5f) << "part " << c.part;
        EXPECT_LT(glm::length(card.to - c.to), 1e-5f) << "part " << c.part;
        EXPECT_NEAR(card.radius, c.radius, 1e-5f) << "part " << c.part;
    }
}

// A card's limb swings and is painted as the mesh's limb.
TEST(CrowdCardsTest, CardsSwingAndPaintAsTheMeshDoes) {
    const auto parts = FindModel(kCrowdModel);
    const std::vector<CrowdCardPart> cards = BuildCrowdCards(parts);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(cards[i].swing, CrowdSwing(parts[i])) << "part " << i;
        EXPECT_EQ(cards[i].paint, CrowdPaint(parts[i].color)) << "part " << i;
        EXPECT_EQ(cards[i].joint, parts[i].joint) << "part " << i;
    }
}

// Worked by hand from the human's model, which runs from -0.43 at its feet to 0.48 at its head:
// the head, its one ball, is a card of its own; the body (middle 0.06) and the arms (0.05) lie
// above the middle at 0.025 and share a card, the legs (-0.27) the last.
TEST(CrowdCardsTest, TheHeadTheUpperHalfAndTheLegsAreCardsOfTheirOwn) {
    const std::vector<CrowdCardPart> parts = BuildCrowdCards(FindModel(kCrowdModel));
    const auto cards = GroupCrowdCards(parts);
    ASSERT_EQ(cards.size(), 3u);
    const struct { std::vector<std::size_t> parts; } cases[] = {{{1}}, {{0, 2, 3}}, {{4, 5}}};
    for (std::size_t card = 0; card < cards.size(); ++card) {
        ASSERT_EQ(cards[card].size(), cases[card].parts.size()) << "card " << card;
        for (std::size_t i = 0; i < cards[card].size(); ++i)
            EXPECT_EQ(cards[card][i].from, parts[cases[card].parts[i]].from) << "card " << card << ", part " << i;
    }
    EXPECT_EQ(GroupCrowdCards({&parts[1], 1}).size(), 1u) << "a ball alone";
    EXPECT_EQ(GroupCrowdCards({&parts[4], 1}).size(), 1u) << "a limb alone";
    EXPECT_TRUE(GroupCrowdCards({}).empty()) << "no parts, no card";
}

// Worked by hand: the human's feet end 0.055 below a leg's lower cap at -0.375, its head 0.13
// above its centre at 0.35, and the body is its widest part at 0.15; it stands symmetric about
// its middle, so the one part is a pill upright on x = z = 0 that does not swing.
TEST(CrowdCardsTest, TheOutlineCardSpansTheWholeModel) {
    const std::vector<CrowdCardPart> card = BuildCrowdOutlineCard(FindModel(kCrowdModel));
    ASSERT_EQ(card.size(), 1u);
    EXPECT_LT(glm::length(card[0].from - glm::vec3(0, 0.33f, 0)), 1e-5f);
    EXPECT_LT(glm::length(card[0].to - glm::vec3(0, -0.28f, 0)), 1e-5f);
    EXPECT_NEAR(card[0].radius, 0.15f, 1e-5f);
    EXPECT_EQ(card[0].swing, glm::vec3(0.0f));
    EXPECT_TRUE(BuildCrowdOutlineCard({}).empty()) << "no model, no card";
}

// The vertex stages turn a point about its joint by phase times its swing (Rodrigues' formula);
// at every phase that must put it where the part's own matrix in that pose does.
glm::vec3 Swung(glm::vec3 point, glm::vec3 joint, glm::vec3 swing, float phase) {
    const float widest = glm::length(swing);
    if (widest == 0.0f) return point;
    const glm::vec3 axis = swing / widest, p = point - joint;
    const float angle = widest * phase, c = std::cos(angle), s = std::sin(angle);
    return joint + p * c + glm::cross(axis, p) * s + axis * glm::dot(axis, p) * (1.0f - c);
}

const float kCycles[] = {0.0f, 0.1f, 0.25f, 0.6f, 0.75f};

TEST(CrowdMeshTest, SwungVerticesLandWhereThePartsPoseWouldPutThem) {
    const auto parts = FindModel(kCrowdModel);
    const CrowdMesh mesh = BuildCrowdMesh(parts);
    for (const float cycle : kCycles) {
        const ModelPose pose{true, cycle};
        std::size_t at = 0;
        for (const ModelPart& part : parts) {
            const glm::mat4 posed = PartMatrix(part, pose);
            for (const Vertex& v : BuildPrimitive(part.mesh).vertices) {
                const glm::vec3 expected(posed * glm::vec4(v.position, 1.0f));
                const CrowdVertex& swung = mesh.vertices[at++];
                const glm::vec3 got = Swung(swung.position, swung.joint, swung.swing, SwingPhase(pose));
                ASSERT_LT(glm::length(got - expected), 1e-4f) << "cycle " << cycle << ", vertex " << at;
            }
        }
    }
}

// A card's axis ends are fixed points of its part: swung, they stay where the part's pose puts them.
TEST(CrowdCardsTest, SwungAxesLandWhereThePartsPoseWouldPutThem) {
    const auto parts = FindModel(kCrowdModel);
    const std::vector<CrowdCardPart> cards = BuildCrowdCards(parts);
    for (const float cycle : kCycles) {
        const ModelPose pose{true, cycle};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const glm::mat4 restToPosed = PartMatrix(parts[i], pose) * glm::inverse(PartMatrix(parts[i], {}));
            for (const glm::vec3 end : {cards[i].from, cards[i].to}) {
                const glm::vec3 expected(restToPosed * glm::vec4(end, 1.0f));
                const glm::vec3 got = Swung(end, cards[i].joint, cards[i].swing, SwingPhase(pose));
                EXPECT_LT(glm::length(got - expected), 1e-4f) << "cycle " << cycle << ", part " << i;
            }
        }
    }
}

// Each part is drawn in the material, a shade of it or its own colour, whatever the material.
TEST(CrowdMeshTest, PartsKeepTheirColourRules) {
    const auto parts = FindModel(kCrowdModel);
    const CrowdMesh mesh = BuildCrowdMesh(parts);
    for (const glm::vec4 shirt : {glm::vec4(0.2f, 0.5f, 1.0f, 1.0f), glm::vec4(1.0f, 0.78f, 0.2f, 1.0f)}) {
        std::size_t at = 0;
        for (const ModelPart& part : parts) {
            const glm::vec3 expected(PartColorValue(part.color, shirt));
            for (std::size_t n = BuildPrimitive(part.mesh).vertices.size(); n > 0; --n, ++at) {
                const glm::vec4 paint = mesh.vertices[at].paint;
                ASSERT_LT(glm::length(glm::vec3(shirt) * paint.a + glm::vec3(paint) - expected), 1e-5f)
                    << "vertex " << at;
            }
        }
    }
}

TEST(CrowdMeshTest, AStandingMemberHasNoSwing) { EXPECT_EQ(SwingPhase({false, 0.3f}), 0.0f); }

}  // namespace
}  // namespace engine
#endif
