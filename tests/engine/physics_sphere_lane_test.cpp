// A falling human is one trigger sphere at its body's centre, moved by the engine: such bodies
// are stepped together from flat slots. They must move and touch exactly as any other body the
// engine moves, follow code that moves them or their holders, and notice changes made to them.
#include <ostream>

#include "tests/engine/physics_fixture.h"

namespace engine::physics_test {
namespace {

using Events = std::vector<std::string>;

// How a faller is built: its sphere on the body's own object, or on a child at its centre (the
// same shape, which the body steps on its own); on a layer that meets itself, or on a crowd's
// layer that does not (whose boxes the broadphase keeps in a flat list).
struct Build {
    bool sphereOnChild;
    bool crowdLayer;
};

// A crowd member as the game builds one: a holder moved sideways by code every step, and below
// it a falling trigger sphere, here with pushes and turns besides; a column of trigger slabs
// to fall through.
struct Faller {
    World world;
    SceneObject* holder;
    SceneObject* human;
    PhysicsBody* body;
    ContactLog* log;
    std::vector<ContactLog*> slabLogs;

    static constexpr int kCrowd = 9;

    explicit Faller(Build build) {
        if (build.crowdLayer) world.GetSystem<PhysicsWorld>().SetLayerCollision(kCrowd, kCrowd, false);
        for (int k = 0; k < 12; ++k) {
            SceneObject& slab = world.CreateObject("Slab" + std::to_string(k));
            slab.GetTransform().SetPosition({0, -2.0f - 2.0f * k, 0});
            auto& box = slab.AddComponent<BoxCollider>();
            box.size = {6, 1, 6};
            box.isTrigger = true;
            slabLogs.push_back(&slab.AddComponent<ContactLog>());
        }
        holder = &world.CreateObject("Holder");
        human = &world.CreateObject("Human", &holder->GetTransform());
        if (build.crowdLayer) human->SetLayer(kCrowd);
        body = &human->AddComponent<PhysicsBody>();
        body->drag = 0.2f;
        body->maxAngularVelocity = 9;
        SceneObject& carrier = build.sphereOnChild ? world.CreateObject("Human", &human->GetTransform()) : *human;
        if (build.crowdLayer) carrier.SetLayer(kCrowd);
        auto& sphere = carrier.AddComponent<SphereCollider>();
        sphere.radius = 0.4f;
        sphere.isTrigger = true;
        log = &human->AddComponent<ContactLog>();
    }

    void Step(int step) {
        holder->GetTransform().SetPosition({0.8f * std::sin(0.1f * static_cast<float>(step)), 0, 0});
        if (step == 0) body->AddTorque({30, -12, 5});
        if (step == 10) body->AddTorque({0, 4, 0}, ForceMode::Impulse);
        if (step == 20) body->AddForce({2, 0, 0}, ForceMode::VelocityChange);
        if (step == 35)
            human->GetTransform().SetLocalPosition(human->GetTransform().GetLocalPosition() + glm::vec3(0, 1, 0));
        world.Frame(World::kFixedDelta);
    }
};

struct SameFall {
    const char* name;
    Build a, b;
};
void PrintTo(const SameFall& c, std::ostream* out) { *out << c.name; }

class SphereLaneFall : public ::testing::TestWithParam<SameFall> {};

TEST_P(SphereLaneFall, MovesAndTouchesToTheBitAlike) {
    Faller a(GetParam().a), b(GetParam().b);
    for (int step = 0; step < 120; ++step) {
        a.Step(step);
        b.Step(step);
        const Transform& ta = a.human->GetTransform();
        const Transform& tb = b.human->GetTransform();
        ASSERT_EQ(ta.GetPosition(), tb.GetPosition()) << "step " << step;
        ASSERT_EQ(ta.GetRotation(), tb.GetRotation()) << "step " << step;
        ASSERT_EQ(a.body->GetVelocity(), b.body->GetVelocity()) << "step " << step;
        ASSERT_EQ(a.body->GetAngularVelocity(), b.body->GetAngularVelocity()) << "step " << step;
    }
    EXPECT_GE(a.log->Count("TriggerBegin"), 8);  // it fell through most of the slabs
    EXPECT_EQ(a.log->events, b.log->events);
    for (std::size_t k = 0; k < a.slabLogs.size(); ++k)
        EXPECT_EQ(a.slabLogs[k]->events, b.slabLogs[k]->events) << "slab " << k;
}

INSTANTIATE_TEST_SUITE_P(Builds, SphereLaneFall,
                         ::testing::Values(SameFall{"InTheLaneAndOnItsOwn", {false, false}, {true, false}},
                                           SameFall{"InTheLaneAndOnItsOwnInACrowd", {false, true}, {true, true}},
                                           SameFall{
                                               "InACrowdAndOnALayerThatMeetsItself", {false, true}, {false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

class SphereLaneWorld : public PhysicsTest {
protected:
    // A falling trigger sphere under a holder, and a static trigger coin.
    SceneObject& Human(Transform* holder = nullptr) {
        SceneObject& human = MakeObject("Human", {0, 0, 0}, holder);
        FloatingBody(human).SetVelocity({0, -1, 0});
        Sphere(human, 0.5f, true);
        return human;
    }
    SceneObject& Coin(glm::vec3 at) {
        SceneObject& coin = MakeObject("Coin", at);
        Sphere(coin, 0.5f, true);
        return coin;
    }
};

TEST_F(SphereLaneWorld, AHolderMovedByCodeTakesTheSphereAlong) {
    SceneObject& holder = MakeObject("Holder");
    SceneObject& human = Human(&holder.GetTransform());
    auto& log = human.AddComponent<ContactLog>();
    Coin({5, -2 * kStep, 0});
    Step(2);
    holder.GetTransform().SetPosition({5, 0, 0});
    Step();
    // From where code put it, the step carried it on.
    EXPECT_EQ(human.GetTransform().GetPosition(), glm::vec3(5, -3 * kStep, 0));
    EXPECT_EQ(log.events, Events{"TriggerBegin Coin"});
    EXPECT_EQ(human.GetComponent<PhysicsBody>()->GetVelocity(), glm::vec3(0, -1, 0));
}

TEST_F(SphereLaneWorld, ChangesToTheBodyTakeEffectInTheNextStep) {
    struct Change {
        const char* what;
        float coinX;  // the human, of radius 0.5, is at the origin
        void (*apply)(SceneObject& human);
        Events after;  // the human's events in the step after the change
    };
    constexpr int kApart = 7;
    const Change changes[] = {
        {"a larger radius",
         2.2f,
         [](SceneObject& h) { h.GetComponent<SphereCollider>()->radius = 2; },
         {"TriggerBegin Coin"}},
        {"a larger scale",
         2.2f,
         [](SceneObject& h) { h.GetTransform().SetLocalScale(glm::vec3(4.0f)); },
         {"TriggerBegin Coin"}},
        {"the centre moved",
         2.2f,
         [](SceneObject& h) {
             h.GetComponent<SphereCollider>()->center = {1.5f, 0, 0};
         },
         {"TriggerBegin Coin"}},
        {"a second collider",
         2.2f,
         [](SceneObject& h) { h.AddComponent<BoxCollider>().size = glm::vec3(5.0f); },
         {"TriggerBegin Coin"}},
        {"a layer the coin does not meet",
         0.5f,
         [](SceneObject& h) {
             h.GetWorld().GetSystem<PhysicsWorld>().SetLayerCollision(0, kApart, false);
             h.SetLayer(kApart);
         },
         {"TriggerEnd Coin"}},
        {"made solid",
         0.5f,
         [](SceneObject& h) { h.GetComponent<SphereCollider>()->isTrigger = false; },
         {"TriggerContinue Coin"}},
        {"made kinematic",
         0.5f,
         [](SceneObject& h) { h.GetComponent<PhysicsBody>()->isKinematic = true; },
         {"TriggerContinue Coin"}},
    };
    for (const Change& change : changes) {
        World fresh;
        SceneObject& human = fresh.CreateObject("Human");
        auto& body = human.AddComponent<PhysicsBody>();
        body.useGravity = false;
        body.SetVelocity({0, -1, 0});
        human.AddComponent<SphereCollider>().isTrigger = true;
        auto& log = human.AddComponent<ContactLog>();
        SceneObject& coin = fresh.CreateObject("Coin");
        coin.GetTransform().SetPosition({change.coinX, 0, 0});
        coin.AddComponent<SphereCollider>().isTrigger = true;
        fresh.Frame(kStep);
        log.events.clear();
        change.apply(human);
        fresh.Frame(kStep);
        EXPECT_EQ(log.events, change.after) << change.what;
        // Its velocity goes with it into whatever it is built as, except into a kinematic body.
        if (!body.isKinematic) {
            EXPECT_EQ(body.GetVelocity(), glm::vec3(0, -1, 0)) << change.what;
        }
    }
}

}  // namespace
}  // namespace engine::physics_test
