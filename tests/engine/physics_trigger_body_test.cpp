// A body of triggers only is moved by the engine, a body with solid colliders by Bullet: given
// the same forces, both must follow the same path and hear the same contacts.
#include <ostream>

#include "tests/engine/physics_fixture.h"

namespace engine::physics_test {
namespace {

// One way to give a body its colliders. The test calls `build` twice, with `trigger` false and
// then true, so the two bodies it compares get equal shapes.
struct ShapeCase {
    const char* name;
    void (*build)(SceneObject& body, bool trigger);
};
// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// struct's bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

void AddSphere(SceneObject& body, bool trigger) {
    auto& sphere = body.AddComponent<SphereCollider>();
    sphere.radius = 0.4f;
    sphere.isTrigger = trigger;
}
// Off the body's origin, the box swings as the body turns, so its contacts depend on the rotation
// too.
void AddBoxOffCentre(SceneObject& body, bool trigger) {
    auto& box = body.AddComponent<BoxCollider>();
    box.size = {0.6f, 0.3f, 0.8f};
    box.center = {0.3f, 0, 0.1f};
    box.isTrigger = trigger;
}
// A compound: a sphere on the body and a capsule on a child beside it.
void AddSphereAndChildCapsule(SceneObject& body, bool trigger) {
    AddSphere(body, trigger);
    Transform& own = body.GetTransform();
    SceneObject& arm = body.GetWorld().CreateObject("Arm", &own);
    arm.GetTransform().SetLocalPosition({0.5f, 0, 0});
    arm.AddComponent<CapsuleCollider>().isTrigger = trigger;
}

class SameMotion : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    static constexpr float kLaneApart = 50;  // along z, which nothing here moves
    static constexpr int kSteps = 110;

    struct Lane {
        SceneObject* object;
        PhysicsBody* body;
        ContactLog* log;
        std::vector<ContactLog*> slabLogs;
    };

    // Builds one lane in the shared world. The slabs are triggers in both lanes, so even the solid
    // body falls through them. Their centres run from y = -3 down to -59, four apart, and they
    // reach 5 to each side in z, well short of the other lane at 50.
    Lane MakeLane(bool trigger) {
        const float z = trigger ? kLaneApart : 0;
        Lane lane;
        for (int k = 0; k < 15; ++k) {
            SceneObject& slab = MakeObject("Slab" + std::to_string(k), {0, -3.0f - 4.0f * k, z});
            Box(slab, {10, 1, 10}, true);
            lane.slabLogs.push_back(&slab.AddComponent<ContactLog>());
        }
        lane.object = &MakeObject("Body", {0, 0, z});
        lane.body = &lane.object->AddComponent<PhysicsBody>();
        lane.body->drag = 0.1f;
        lane.body->angularDrag = 2;
        lane.body->maxAngularVelocity = 20;
        GetParam().build(*lane.object, trigger);
        lane.log = &lane.object->AddComponent<ContactLog>();
        return lane;
    }

    // What the game does to a falling human, and a few pushes and moves by code besides.
    static void Push(Lane& lane, int step) {
        // The step number and the lane's own velocity decide the pushes. Below -22.5 the downward
        // force stops, so a lane that drifted from the other could also be pushed differently.
        PhysicsBody& body = *lane.body;
        if (step == 0) body.AddTorque({120, -75, 40});
        if (body.GetVelocity().y > -22.5f) body.AddForce({0, -96.2f, 0});
        if (step == 15) body.AddForce({3, 0, 0}, ForceMode::Impulse);
        if (step == 30) body.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
        if (step == 45) {
            Transform& t = lane.object->GetTransform();
            t.SetPosition(t.GetPosition() + glm::vec3(0.5f, 0, 0));
        }
    }
};

// Both lanes live in one world, so each gets its push before the single Step() that moves them
// together.
TEST_P(SameMotion, TriggerBodyAndSolidBodyFollowOnePathAndHearTheSameContacts) {
    Lane solid = MakeLane(false);
    Lane trigger = MakeLane(true);
    const glm::vec3 apart{0, 0, kLaneApart};
    for (int step = 0; step < kSteps; ++step) {
        Push(solid, step);
        Push(trigger, step);
        Step();
        const Transform& a = solid.object->GetTransform();
        const Transform& b = trigger.object->GetTransform();
        // The trigger lane's offset is taken off first, leaving only the difference in motion.
        ASSERT_LT(glm::length(a.GetPosition() - (b.GetPosition() - apart)), 1e-4f) << "step " << step;
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        ASSERT_GT(std::abs(glm::dot(a.GetRotation(), b.GetRotation())), 1 - 1e-6f) << "step " << step;
        ASSERT_LT(glm::length(solid.body->GetVelocity() - trigger.body->GetVelocity()), 1e-4f) << "step " << step;
        ASSERT_LT(glm::length(solid.body->GetAngularVelocity() - trigger.body->GetAngularVelocity()), 1e-4f)
            << "step " << step;
    }
    EXPECT_GE(solid.log->Count("TriggerBegin"), 10);  // it fell through most of the slabs
    // Slabs have the same names in both lanes, so the event texts can be compared as they are.
    EXPECT_EQ(solid.log->events, trigger.log->events);
    for (std::size_t k = 0; k < solid.slabLogs.size(); ++k)
        EXPECT_EQ(solid.slabLogs[k]->events, trigger.slabLogs[k]->events) << "slab " << k;
}

// The case names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Shapes, SameMotion,
                         ::testing::Values(ShapeCase{"Sphere", AddSphere}, ShapeCase{"BoxOffCentre", AddBoxOffCentre},
                                           ShapeCase{"SphereAndChildCapsule", AddSphereAndChildCapsule}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::physics_test
