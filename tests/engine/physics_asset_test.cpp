/*
 * Checks that physics components can be described in JSON, built into live objects and written
 * back. The document becomes a prototype, Instantiate makes the working copy, and the test reads
 * fields from that copy before saving it again. The component names in the JSON are the registry
 * names checked by the first test.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/physics_fixture.h"

namespace engine::physics_test {
namespace {

// Loading finds a component type through this name, so renaming one would break existing assets.
TEST(PhysicsComponents, AreKnownToAssetsByName) {
    for (const char* name : {"PhysicsBody", "BoxCollider", "SphereCollider", "CapsuleCollider"})
        EXPECT_NE(ComponentRegistry::Instance().Find(name), nullptr) << name;
}

TEST_F(PhysicsTest, BodyAndColliderFieldsLoadFromAnAssetAndSaveBack) {
    const Json document = Json::parse(R"({
        "name": "Human", "layer": 9,
        "components": [
            { "type": "PhysicsBody", "mass": 2, "drag": 0.5, "angularDrag": 1, "useGravity": false,
              "isKinematic": false, "maxAngularVelocity": 180 },
            { "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.25, "height": 1.5,
              "direction": 2, "isTrigger": true },
            { "type": "BoxCollider", "size": [1, 2, 3] },
            { "type": "SphereCollider", "radius": 0.75 }
        ]})");
    LoadContext context;
    // Names the source for error messages. The JSON itself comes from the string above, not from
    // disk.
    context.file = "Human.json";
    const auto prototypes = SceneLoader::BuildPrototypes(world, document, context);
    // Stops here on a load error, before prototypes.front() is used. The message is evaluated only
    // on failure, when the error list has an entry.
    ASSERT_TRUE(context.errors.empty()) << context.errors.front();
    SceneObject& human = Instantiate(*prototypes.front());

    const auto* body = human.GetComponent<PhysicsBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 2);
    // Exact comparison is fine: 0.5, like 0.25 and 0.75 below, has an exact binary form.
    EXPECT_EQ(body->drag, 0.5f);
    EXPECT_EQ(body->angularDrag, 1);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->maxAngularVelocity, 180);
    const auto* capsule = human.GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(capsule->radius, 0.25f);
    EXPECT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_EQ(human.GetComponent<BoxCollider>()->size, glm::vec3(1, 2, 3));
    EXPECT_EQ(human.GetComponent<SphereCollider>()->radius, 0.75f);
    EXPECT_EQ(body->GetColliders().size(), 3u);  // the copy is live: its colliders joined its body

    // Saving keeps the component order of the asset, so index 0 is the body and index 1 the
    // capsule.
    const Json saved = SceneLoader::Save(human);
    EXPECT_EQ(saved["components"][0]["mass"], 2);
    EXPECT_EQ(saved["components"][1]["direction"], 2);
}

}  // namespace
}  // namespace engine::physics_test
