/*
 * Fills a small World, lets SceneCollector turn it into a SceneFrame and checks what a renderer
 * would be given: the camera, crowd instances by level of detail, batches, blob shadows and
 * labels. Opaque humans go to the crowd, while see-through humans, other meshes and particles go
 * to the batches. One collector and one frame serve every Collect call of a test, so each call has
 * to replace what the last one left. The closing tests cover the model library, which describes
 * models such as the human as lists of primitive parts.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/gl/CrowdDetail.h"
#include "engine/platform/gl/ModelLibrary.h"
#include "engine/platform/gl/SceneCollector.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "tests/platform/ColoredMaterial.h"

namespace engine {
namespace {

using testing::Colored;

// The height feeds the level of detail, which goes by pixels on screen, and the 9:16 shape leaves
// the camera's field of view unwidened.
constexpr glm::ivec2 kViewport{540, 960};

// Gives each test its own world with a main camera at z -10, and records the errors logged while
// it runs. Tests add objects, call Collect and then read the frame.
class SceneCollectorTest : public ::testing::Test {
protected:
    World world;
    SceneCollector collector;
    SceneFrame frame;
    std::vector<std::string> errors;

    void SetUp() override {
        // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
        // The line is a view, hence the copy into a string.
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors.emplace_back(line);
        });
        SceneObject& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        camera.GetTransform().SetPosition({0, 0, -10});
    }
    void TearDown() override { Log::SetSink(nullptr); }

    // The mesh name also names the object. The renderer is returned by reference so that a test
    // can go on to place it, scale it or give it a shadow.
    MeshRenderer& AddMesh(const std::string& mesh, MaterialRef material = nullptr) {
        auto& renderer = world.CreateObject(mesh).AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material = std::move(material);
        return renderer;
    }
    // Lays humans out in rows of 30, half a unit apart: number 31 stands at x 0.5, y 0.5. Each
    // call starts again at the origin, so a second crowd overlaps the first. The transition lets
    // the StartRunning trigger take an animator to Running.
    void AddCrowd(int humans) {
        for (int i = 0; i < humans; ++i) {
            MeshRenderer& body = AddMesh("Human", Colored({0.2f, 0.5f, 1.0f, 1.0f}));
            body.GetTransform().SetPosition({static_cast<float>(i % 30) * 0.5f, static_cast<float>(i / 30) * 0.5f, 0});
            body.GetSceneObject().AddComponent<Animator>().transitions = {{"StartRunning", "Running"}};
        }
    }
    void Collect() { collector.Collect(world, kViewport, frame); }
    // The first crowd member drawn, at whatever level of detail.
    const InstanceData* FirstMember() const {
        // The result points into the frame's own vectors, so use it before the next Collect. It is
        // null when no human was drawn.
        for (const auto& members : frame.crowd.byLevel)
            if (!members.empty()) return &members.front();
        return nullptr;
    }
};

// Opaque humans are counted in frame.crowd and add nothing to the batches, so ten times as many
// leave the batch count as it was.
TEST_F(SceneCollectorTest, BatchesDoNotGrowWithTheCrowd) {
    Camera::Main()->GetTransform().SetPosition({7, 8, -60});  // far enough back to see the whole crowd
    AddCrowd(100);
    Collect();
    // Kept as a number because the next Collect refills the frame.
    const std::size_t batchesAt100 = frame.batches.BatchCount();
    AddCrowd(900);
    Collect();
    EXPECT_EQ(frame.batches.BatchCount(), batchesAt100);
    EXPECT_EQ(frame.crowd.Count(), 1000u) << "one instance per human";
    EXPECT_EQ(frame.batches.InstanceCount(), 0u);
}

// Nearest first, whatever order the humans were made in, so the depth test can turn the hidden
// ones of a dense crowd away.
TEST_F(SceneCollectorTest, TheCrowdIsDrawnNearestFirst) {
    const float depths[] = {12, 3, 30, 7, 3.5f, 20};
    for (const float z : depths) AddMesh("Human", Colored({1, 1, 1, 1})).GetTransform().SetPosition({0, 0, z});
    Collect();
    // Reads the cards alone, so all six humans must be far enough away for that level. With a 60
    // degree view the nearest, 13 units from the camera, spans 831 / 13 = 63.9 pixels, just under
    // the bound of 64; moving it closer would put it in level 0.
    const std::vector<InstanceData>& cards = frame.crowd.byLevel[1];
    ASSERT_EQ(cards.size(), std::size(depths));
    std::vector<float> drawn;
    // Column 3 of the model matrix is the translation. The humans differ in z alone and the camera
    // looks along +z, so ascending z is ascending distance.
    for (const InstanceData& human : cards) drawn.push_back(human.model[3].z);
    EXPECT_EQ(drawn, (std::vector<float>{3, 3.5f, 7, 12, 20, 30}));
}

// The camera at z -10 with a 60 degree field of view in a picture 960 high has a focal length of
// 480 / tan 30 = 831 pixels: a human 1 unit tall spans 83 pixels 10 away, 28 at 30, 12 at 70.
TEST_F(SceneCollectorTest, FartherHumansAreDrawnCoarser) {
    Camera::Main()->fieldOfView = 60.0f;
    struct Case {
        float z, scale;
        std::size_t level;
    };
    // The bound between the close-up mesh and the cards is 64 pixels a unit.
    const Case cases[] = {{0, 1, 0}, {0, 0.5f, 1}, {20, 1, 1}, {60, 1, 1}, {20, 3, 0}, {60, 3, 1}};
    // Scale counts as much as distance: half a unit tall at z 0 spans 42 pixels and gets the
    // cards, while three units tall at z 20 spans 83 and gets the close-up mesh.
    for (const Case& c : cases) {
        MeshRenderer& human = AddMesh("Human", Colored({1, 1, 1, 1}));
        human.GetTransform().SetPosition({0, 0, c.z});
        human.GetTransform().SetLocalScale(glm::vec3(c.scale));
        Collect();
        for (std::size_t level = 0; level < kCrowdDetailLevels; ++level)
            EXPECT_EQ(frame.crowd.byLevel[level].size(), level == c.level ? 1u : 0u)
                << "a human " << c.scale << " tall at z " << c.z << ", level " << level;
        // The next case expects exactly one human, so this one has to go first; the world is
        // stepped after Destroy, before anything is collected again.
        world.Destroy(human.GetSceneObject());
        world.Frame(1.0f / 60);
    }
}

// An alpha below 1 keeps a human out of the crowd. It is drawn part by part instead, with one
// batch instance for each part of the model.
TEST_F(SceneCollectorTest, ASeeThroughHumanKeepsItsParts) {
    AddMesh("Human", Colored({1, 1, 1, 0.5f}));
    Collect();
    EXPECT_EQ(frame.crowd.Count(), 0u);
    EXPECT_EQ(frame.batches.InstanceCount(), FindModel("Human").size());
}

TEST_F(SceneCollectorTest, SeesWhatTheMainCameraSees) {
    Camera& camera = *Camera::Main();
    camera.fieldOfView = 40.0f;
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    Collect();
    ASSERT_TRUE(frame.hasCamera);
    EXPECT_EQ(frame.camera.source, &camera);
    EXPECT_EQ(frame.camera.position, glm::vec3(0, 0, -10));
    EXPECT_EQ(frame.camera.background, camera.backgroundColor);
    // This matrix entry is 1 / tan of half the vertical field of view: 40 degrees gives 1 / tan 20
    // = 2.75.
    EXPECT_NEAR(frame.camera.projection[1][1], 1.0f / std::tan(glm::radians(20.0f)), 1e-4f);
}

// The camera at z -10 looks along +z with a 60 degree field of view: at z 0 it sees about
// 5.8 up and down. A human there is drawn, one high above or behind the camera is not, and one
// whose centre is just past the top edge still shows its feet.
TEST_F(SceneCollectorTest, OnlyWhatMayShowIsDrawn) {
    Camera::Main()->fieldOfView = 60.0f;
    struct Case {
        glm::vec3 position;
        bool drawn;
    };
    const Case cases[] = {
        {{0, 0, 0}, true}, {{0, 40, 0}, false}, {{0, 0, -20}, false}, {{30, 0, 0}, false}, {{0, 6.0f, 0}, true},
    };
    // The view is narrower than it is high, about 5.8 * 9 / 16 = 3.2 to each side at z 0, so x 30
    // is well outside it.
    for (const Case& c : cases) {
        MeshRenderer& human = AddMesh("Human", Colored({1, 1, 1, 1}));
        human.GetTransform().SetPosition(c.position);
        Collect();
        EXPECT_EQ(frame.crowd.Count(), c.drawn ? 1u : 0u)
            << "a human at " << c.position.x << ", " << c.position.y << ", " << c.position.z;
        world.Destroy(human.GetSceneObject());
        world.Frame(1.0f / 60);
    }
    // The test for visibility has to use the scaled size: the unit cube's lower edge is at 7 - 0.5
    // = 6.5, above the 5.8 in view, and at three times the height it is at 7 - 1.5 = 5.5.
    MeshRenderer& cube = AddMesh("Cube");
    cube.GetTransform().SetPosition({0, 7.0f, 0});
    Collect();
    EXPECT_EQ(frame.batches.InstanceCount(), 0u);
    cube.GetTransform().SetLocalScale({1, 3, 1});  // its lower edge now reaches into view
    Collect();
    EXPECT_EQ(frame.batches.InstanceCount(), 1u);
}

// A floor model takes shadows on the top of its slab; a see-through gate above it lets them
// through. The crowd lays its own on the same tops as it is drawn.
TEST_F(SceneCollectorTest, BlobShadowsLieOnTheFirstOpaqueTopBelowTheirCaster) {
    Camera::Main()->GetTransform().SetPosition({0, 0, -30});
    MeshRenderer& floor = AddMesh("GateFloor", Colored({1, 0.5f, 0.2f, 1}));
    floor.receiveShadows = true;
    // The gate also asks to receive shadows, so its alpha of 0.8 is what rules it out. It hangs
    // between the casters at y 4 and the floor, where a wrongly accepted top would catch the
    // shadows first.
    MeshRenderer& gate = AddMesh("Cube", Colored({0.1f, 0.6f, 1, 0.8f}));
    gate.receiveShadows = true;
    gate.GetTransform().SetPosition({0, 2, 0});
    for (float x : {0.0f, 1.0f}) {
        MeshRenderer& ball = AddMesh("Sphere", Colored({1, 1, 0, 1}));
        ball.blobShadowSize = 1.5f;
        ball.GetTransform().SetPosition({x, 4, 0});
    }
    AddMesh("Sphere", Colored({1, 1, 0, 1})).GetTransform().SetPosition({2, 4, 0});  // casts none
    MeshRenderer& human = AddMesh("Human", Colored({1, 1, 0, 1}));
    human.blobShadowSize = 1.5f;
    human.GetTransform().SetPosition({-1, 4, 0});
    Collect();
    ASSERT_EQ(frame.shadowSurfaces.size(), 1u) << "the floor, not the see-through gate";
    EXPECT_FLOAT_EQ(frame.shadowSurfaces[0].top, 0.3f);
    ASSERT_EQ(frame.crowd.Count(), 1u);
    EXPECT_FLOAT_EQ(FirstMember()->params.y, 1.5f) << "the human's shadow goes with its instance";
    // The two balls that have a shadow size. The third has none, and the human's shadow size
    // travels in its instance's params.y instead.
    ASSERT_EQ(frame.blobShadows.size(), 2u);
    for (const BlobShadow& shadow : frame.blobShadows) {
        EXPECT_FLOAT_EQ(shadow.centre.y, 0.3f) << "on the floor's top, through the gate";
        // The shadow carries the colour of the floor it lies on, not that of the ball casting it.
        EXPECT_EQ(shadow.surface.color, glm::vec4(1, 0.5f, 0.2f, 1));
    }
    // Shadows come in the order their casters were created, so the second belongs to the ball at x
    // 1.
    EXPECT_EQ(frame.blobShadows[1].centre.x, 1.0f);
}

TEST_F(SceneCollectorTest, WithoutACameraNothingIsSeen) {
    world.Destroy(Camera::Main()->GetSceneObject());
    world.Frame(1.0f / 60);
    Collect();
    EXPECT_FALSE(frame.hasCamera);
}

// Four cubes make three batches: red and green share one, because colour belongs to the instance
// and not to the key. The keys come with opaque before see-through, and then by texture number.
TEST_F(SceneCollectorTest, SeeThroughMaterialsAndTexturesGetBatchesOfTheirOwn) {
    AddMesh("Cube", Colored({1, 0, 0, 1}));
    AddMesh("Cube", Colored({0, 1, 0, 1}));
    AddMesh("Cube", Colored({0, 0, 1, 0.5f}));
    auto textured = std::make_shared<Material>();
    textured->texture = "Images/stripes";
    AddMesh("Cube", textured);
    Collect();
    std::vector<BatchKey> keys;
    frame.batches.ForEach([&](const BatchKey& key, const std::vector<InstanceData>&) { keys.push_back(key); });
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], (BatchKey{false, PrimitiveKind::Cube, 0}));
    // Texture number 0 means no texture, so number 1 stands for the first entry of frame.textures.
    EXPECT_EQ(keys[1], (BatchKey{false, PrimitiveKind::Cube, 1}));
    EXPECT_EQ(keys[2], (BatchKey{true, PrimitiveKind::Cube, 0}));
    EXPECT_EQ(frame.textures, std::vector<std::string>{"Images/stripes"});
}

// The sphere is switched off itself and the cube through its parent, which leaves the capsule as
// the one instance.
TEST_F(SceneCollectorTest, InactiveAndDisabledRenderersAreNotDrawn) {
    AddMesh("Sphere").GetSceneObject().SetActive(false);
    SceneObject& parent = world.CreateObject("hidden parent");
    AddMesh("Cube").GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);
    AddMesh("Capsule");
    Collect();
    EXPECT_EQ(frame.batches.InstanceCount(), 1u);
}

// Two objects and two passes give one error, so the collector remembers a reported name from one
// Collect to the next. The count is 2 and not 4 because each pass refills the frame.
TEST_F(SceneCollectorTest, UnknownMeshIsReportedOnceAndDrawnAsACube) {
    AddMesh("Dragon");
    AddMesh("Dragon");
    Collect();
    Collect();
    EXPECT_EQ(frame.batches.InstanceCount(), 2u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Dragon\""), std::string::npos);
}

TEST_F(SceneCollectorTest, HumansRunOnceTheirAnimatorHasStarted) {
    AddCrowd(1);
    // The swing is in params.w, where 0 is standing still. The -2 marks a human that was not
    // drawn, so a missing one cannot pass for an idle one.
    auto swing = [this] {
        Collect();
        return FirstMember() ? FirstMember()->params.w : -2.0f;
    };
    world.Frame(0.1f);
    EXPECT_EQ(swing(), 0.0f) << "an idle human stands still";
    world.Frame(0.1f);
    EXPECT_EQ(swing(), 0.0f) << "an idle human stands still";

    Animator* animator = world.FindObjectOfType<Animator>();
    animator->SetTrigger("StartRunning");
    world.Frame(0.1f);
    // Taken after a step that follows the trigger, so both samples come from the run and differ by
    // 0.1 seconds of it.
    const float runA = swing();
    world.Frame(0.1f);
    EXPECT_NE(swing(), runA) << "a running human moves its limbs";
}

// The label's scale comes from its transform and stays apart from the font size. The markup is
// already parsed into runs, so "<b>12</b>" arrives as the text "12" with a bold style. The text
// parented to a canvas is left out.
TEST_F(SceneCollectorTest, LabelsInTheSceneButNotOnCanvases) {
    SceneObject& gate = world.CreateObject("HpText");
    gate.GetTransform().SetPosition({1, 2, 3});
    gate.GetTransform().SetLocalScale({2, 2, 2});
    auto& label = gate.AddComponent<RichText>();
    label.text = "<b>12</b>";
    label.fontSize = 20.0f;

    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    world.CreateObject("Money", &canvas.GetTransform()).AddComponent<RichText>().text = "1,000";
    Collect();
    ASSERT_EQ(frame.labels.size(), 1u);
    EXPECT_EQ(frame.labels[0].position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(frame.labels[0].scale, 2.0f);
    EXPECT_FLOAT_EQ(frame.labels[0].fontSize, 20.0f);
    ASSERT_EQ(frame.labels[0].runs.size(), 1u);
    EXPECT_EQ(frame.labels[0].runs[0].text, "12");
    EXPECT_TRUE(frame.labels[0].runs[0].style.bold);
}

// Three bursts of 40 make 120 instances in a single batch. The step between Play and Collect is
// short, as the count needs every particle still alive.
TEST_F(SceneCollectorTest, LiveParticlesShareOneBatch) {
    for (int effect = 0; effect < 3; ++effect) {
        auto& burst = world.CreateObject("Burst").AddComponent<ParticleEffect>();
        burst.burstCount = 40;
        burst.Play();
    }
    world.Frame(1.0f / 60);
    Collect();
    EXPECT_EQ(frame.batches.BatchCount(), 1u);
    EXPECT_EQ(frame.batches.InstanceCount(), 120u);
}

// An unknown name gives an empty list. "Cube" is a primitive and not a model, and the lookup is
// case-sensitive.
TEST(ModelLibraryTest, ModelsAreBuiltFromPrimitives) {
    for (const char* name : {"Human", "GateFloor", "CalculateGate", "ChainSawBlade", "Pendulum", "Coin", "Goal"})
        EXPECT_FALSE(FindModel(name).empty()) << name;
    EXPECT_TRUE(FindModel("Cube").empty());
    EXPECT_TRUE(FindModel("human").empty());
}

// The copies are 360 / 4 = 90 degrees apart, added to the part's own 10: they stand at 10, 100,
// 190 and 280.
TEST(ModelLibraryTest, ARingStandsForCopiesTurnedEvenlyAboutTheJoint) {
    const auto parts = ReadModel(R"({ "parts": [ { "mesh": "Cube", "offset": [1, 0, 0], "rotation": [0, 0, 10],
                                                 "color": "Metal", "ring": 4 } ] })",
                                 "Teeth.json");
    ASSERT_EQ(parts.size(), 4u);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_FLOAT_EQ(parts[i].rotation.z, 10.0f + 90.0f * static_cast<float>(i));
        EXPECT_EQ(parts[i].color, PartColor::Metal);
    }
}

// A bad scale, colour or ring leaves the part in place, while an unknown mesh or a part that is
// not an object drops that part alone. Text without a readable parts array gives no parts.
TEST(ModelLibraryTest, ABadModelFileNamesTheFileAndFieldAndKeepsWhatItCanRead) {
    std::vector<std::string> errors;
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    struct Case {
        const char* text;
        std::size_t parts;
        const char* error;  // a piece of the one error logged
    };
    const Case cases[] = {
        {R"({ "parts": [ { "mesh": "Cube", "scale": [1, 2] } ] })", 1, "/parts/0/scale"},
        {R"({ "parts": [ { "mesh": "Teapot" }, { "mesh": "Cube" } ] })", 1, "/parts/0/mesh"},
        {R"({ "parts": [ { "mesh": "Cube", "color": "Pink" } ] })", 1, "using Material"},
        {R"({ "parts": [ { "mesh": "Cube", "ring": 0 } ] })", 1, "/parts/0/ring"},
        {R"({ "parts": [ 7 ] })", 0, "a part must be a JSON object"},
        {R"({ "part": [] })", 0, "an array \"parts\""},
        {R"({ "parts": [ )", 0, "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the one error expected below belongs to this text.
        errors.clear();
        EXPECT_EQ(ReadModel(c.text, "Bad.json").size(), c.parts) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find("Bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    Log::SetSink(nullptr);
}

// A Material part takes the material's colour unchanged, and a shade is darker in red but keeps
// the alpha, so a see-through model stays see-through throughout. Skin ignores the material, as
// two different ones give it the same colour.
TEST(ModelLibraryTest, MaterialPartsFollowTheMaterialAndShadesStayDarker) {
    const glm::vec4 red(1.0f, 0.2f, 0.2f, 0.5f);
    EXPECT_EQ(PartColorValue(PartColor::Material, red), red);
    const glm::vec4 shade = PartColorValue(PartColor::MaterialShade, red);
    EXPECT_LT(shade.r, red.r);
    EXPECT_FLOAT_EQ(shade.a, red.a);
    EXPECT_EQ(PartColorValue(PartColor::Skin, red), PartColorValue(PartColor::Skin, glm::vec4(0.0f)));
}

// The pose is a running flag and a position in the cycle from 0 to 1. While not running the
// position has no effect, so 0.25 still gives the rest pose.
TEST(ModelLibraryTest, LimbsSwingBothWaysOverARunCycle) {
    const auto human = FindModel("Human");
    const auto limb = std::find_if(human.begin(), human.end(), [](const ModelPart& p) { return p.swing != 0.0f; });
    ASSERT_NE(limb, human.end());
    const glm::mat4 still = PartMatrix(*limb, {false, 0.25f});
    EXPECT_EQ(PartMatrix(*limb, {true, 0.0f}), still) << "the cycle starts from the rest pose";
    const glm::vec3 forward = PartMatrix(*limb, {true, 0.25f})[3];
    const glm::vec3 back = PartMatrix(*limb, {true, 0.75f})[3];
    const glm::vec3 rest = still[3];
    // A negative product means that the limb's centre is on opposite sides of its rest position at
    // a quarter and at three quarters of the cycle, whichever side comes first.
    EXPECT_LT((forward.z - rest.z) * (back.z - rest.z), 0.0f);
}

}  // namespace
}  // namespace engine
#endif
