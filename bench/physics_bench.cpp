// A falling crowd, two ways: N capsule bodies pushed down through 40 static trigger slabs by
// the engine (components push them in OnFixedStep, every contact event reaches a component,
// poses go back to transforms), against the same bodies and slabs stepped by Bullet directly.
// The humans share a layer that does not collide with itself, as the game's crowd does; the
// raw world keeps them apart with Bullet's own group and mask. A body that falls below the
// column is put back on top, so every step has bodies entering, inside and leaving slabs.
// One iteration is one physics step of 0.02 s.
// BM_PhysicsSwayedSpheres: the engine alone in the same column of slabs, each body shaped as a
// human of the game is (a tumbling trigger sphere under a holder that code moves sideways every
// step); counter ns_per_human_step. The game's own crowd on a stage is BM_LevelSimCrowd's.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = engine::World::kFixedDelta;
constexpr int kSlabs = 40;
constexpr float kSlabSpacing = 10;
constexpr float kColumnTop = 10;
constexpr float kColumnBottom = -(kSlabs * kSlabSpacing);
constexpr float kColumnHeight = kColumnTop - kColumnBottom;
constexpr float kPush = -96.2f;
constexpr float kSpeedLimit = -22.5f;
constexpr float kRadius = 0.25f;
constexpr float kHeight = 1.0f;
constexpr int kCrowdLayer = 1;
constexpr int kWarmUpSteps = 50;

// Where the i-th of n humans starts: a 16 × 16 area, spread over the whole column.
btVector3 StartOf(int i, int n) {
    const float x = static_cast<float>(i % 32) * 0.5f - 8;
    const float z = static_cast<float>((i / 32) % 32) * 0.5f - 8;
    return {x, kColumnTop - kColumnHeight * (static_cast<float>(i) + 0.5f) / static_cast<float>(n), z};
}

float SlabY(int k) { return -kSlabSpacing * static_cast<float>(k); }

// --- Through the engine -------------------------------------------------------

long long eventsDelivered = 0;

// One human: pushed down to the speed limit, back on top below the column, counts its contacts.
class Faller : public engine::Component {
public:
    engine::PhysicsBody* body = nullptr;

    void OnFixedStep() override {
        if (body->GetVelocity().y > kSpeedLimit) body->AddForce({0, kPush, 0});
        engine::Transform& t = GetTransform();
        const glm::vec3 p = t.GetPosition();
        if (p.y < kColumnBottom) t.SetPosition({p.x, p.y + kColumnHeight, p.z});
    }
    void OnTriggerBegin(engine::Collider&) override { ++eventsDelivered; }
    void OnTriggerContinue(engine::Collider&) override { ++eventsDelivered; }
    void OnTriggerEnd(engine::Collider&) override { ++eventsDelivered; }
};

// A sphere human that also sways its holder, as the game's crowd follows the ball.
class SwayingFaller : public Faller {
public:
    engine::Transform* holder = nullptr;
    float baseX = 0;
    int steps = 0;

    void OnFixedStep() override {
        Faller::OnFixedStep();
        holder->SetPosition({baseX + 0.5f * std::sin(0.05f * static_cast<float>(++steps)), 0, 0});
    }
};

void AddSlabs(engine::World& world) {
    world.GetSystem<engine::PhysicsWorld>().SetLayerCollision(kCrowdLayer, kCrowdLayer, false);
    for (int k = 0; k < kSlabs; ++k) {
        engine::SceneObject& slab = world.CreateObject("Slab");
        slab.GetTransform().SetPosition({0, SlabY(k), 0});
        auto& box = slab.AddComponent<engine::BoxCollider>();
        box.size = {20, 1, 20};
        box.isTrigger = true;
    }
}

void BM_PhysicsCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    AddSlabs(world);
    for (int i = 0; i < n; ++i) {
        engine::SceneObject& human = world.CreateObject("Human");
        human.SetLayer(kCrowdLayer);
        const btVector3 start = StartOf(i, n);
        human.GetTransform().SetPosition({start.x(), start.y(), start.z()});
        auto& body = human.AddComponent<engine::PhysicsBody>();
        body.useGravity = false;
        auto& capsule = human.AddComponent<engine::CapsuleCollider>();
        capsule.radius = kRadius;
        capsule.height = kHeight;
        human.AddComponent<Faller>().body = &body;
    }
    for (int i = 0; i < kWarmUpSteps; ++i) world.Frame(kStep);
    eventsDelivered = 0;
    for (auto _ : state) world.Frame(kStep);
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(eventsDelivered), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsCrowd)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsSwayedSpheres(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    AddSlabs(world);
    for (int i = 0; i < n; ++i) {
        const btVector3 start = StartOf(i, n);
        engine::SceneObject& holder = world.CreateObject("Holder");
        holder.GetTransform().SetPosition({start.x(), 0, 0});
        engine::SceneObject& human = world.CreateObject("Human", &holder.GetTransform());
        human.SetLayer(kCrowdLayer);
        human.GetTransform().SetLocalPosition({0, start.y(), start.z()});
        auto& body = human.AddComponent<engine::PhysicsBody>();
        body.useGravity = false;
        auto& sphere = human.AddComponent<engine::SphereCollider>();
        sphere.radius = 0.4f;
        sphere.isTrigger = true;
        auto& faller = human.AddComponent<SwayingFaller>();
        faller.body = &body;
        faller.holder = &holder.GetTransform();
        faller.baseX = start.x();
        body.AddTorque({3, -2, 1}, engine::ForceMode::VelocityChange);  // the game's humans tumble as they fall
    }
    for (int i = 0; i < kWarmUpSteps; ++i) world.Frame(kStep);
    eventsDelivered = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world.Frame(kStep);
    const std::chrono::duration<double, std::nano> wall = std::chrono::steady_clock::now() - start;
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(eventsDelivered), benchmark::Counter::kAvgIterations);
    state.counters["ns_per_human_step"] = wall.count() / static_cast<double>(state.iterations() * n);
}
BENCHMARK(BM_PhysicsSwayedSpheres)->Arg(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// --- Bullet alone -------------------------------------------------------------

// The same Bullet set-up as the engine's: no world gravity, no sleeping, no gyroscopic terms.
struct RawWorld {
    enum Group : int { kSlabGroup = 1, kHumanGroup = 2 };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape slabShape{btVector3(10, 0.5f, 10)};
    btCapsuleShape humanShape{kRadius, kHeight - 2 * kRadius};
    std::vector<std::unique_ptr<btCollisionObject>> slabs;
    std::vector<std::unique_ptr<btRigidBody>> humans;

    explicit RawWorld(int n) {
        dynamics.setGravity(btVector3(0, 0, 0));
        for (int k = 0; k < kSlabs; ++k) {
            auto slab = std::make_unique<btCollisionObject>();
            slab->setCollisionShape(&slabShape);
            slab->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, SlabY(k), 0)));
            slab->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            dynamics.addCollisionObject(slab.get(), kSlabGroup, kHumanGroup);
            slabs.push_back(std::move(slab));
        }
        btVector3 inertia;
        humanShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &humanShape, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), StartOf(i, n));
            auto human = std::make_unique<btRigidBody>(info);
            human->setFlags(0);
            human->setActivationState(DISABLE_DEACTIVATION);
            dynamics.addRigidBody(human.get(), kHumanGroup, kSlabGroup);
            humans.push_back(std::move(human));
        }
    }
    ~RawWorld() {
        for (auto& h : humans) dynamics.removeRigidBody(h.get());
        for (auto& s : slabs) dynamics.removeCollisionObject(s.get());
    }

    void Step() {
        for (auto& human : humans) {
            if (human->getLinearVelocity().y() > kSpeedLimit) human->applyCentralForce(btVector3(0, kPush, 0));
            btTransform& pose = human->getWorldTransform();
            if (pose.getOrigin().y() < kColumnBottom) pose.getOrigin().setY(pose.getOrigin().y() + kColumnHeight);
        }
        dynamics.stepSimulation(kStep, 0, kStep);
    }
};

void BM_RawBulletCrowd(benchmark::State& state) {
    RawWorld raw(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpSteps; ++i) raw.Step();
    for (auto _ : state) raw.Step();
}
BENCHMARK(BM_RawBulletCrowd)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
