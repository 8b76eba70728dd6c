// Bullet alone with a crowd where the gates put it: the ball (a solid sphere) and N trigger spheres
// in the band above it (each risen as Crowd::AddedHumanRise places the n-th added
// human, at most 5 units up) and shifted sideways by up to 4, spinning from their random start
// torque, falling through trigger slabs every 10 units. Every step each human gets the game's
// push, angular drag and spin limit, Bullet steps once, every pose is written back and the
// touching pairs are read. Humans and ball touch only slabs, through Bullet's groups. The humans
// are plain collision objects that the program moves itself (Bullet's own integration step
// applied by hand) while Bullet's own tree broadphase finds their contacts, as the engine moves
// them over its layer broadphase; or, in BM_RawBulletBandRigid, rigid bodies that Bullet's
// dynamics steps. One iteration is one step of 0.02 s.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "game/controller/Crowd.h"
#include "game/controller/FallHumanController.h"

namespace {

constexpr int SLABS = 1000;  // far more than any benchmark falls through
constexpr float SLAB_SPACING = 10;

class RawRun {
public:
    enum class Crowd { MovedByHand, RigidBodies };

    RawRun(int humans, Crowd crowd) {
        using Vantrel::Controller::FallHumanController;
        dynamics_.setGravity(btVector3(0, 0, 0));
        for (int k = 1; k <= SLABS; ++k) {
            auto slab = std::make_unique<btCollisionObject>();
            slab->setCollisionShape(&slabShape_);
            slab->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -SLAB_SPACING * k, 0)));
            slab->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            dynamics_.addCollisionObject(slab.get(), SLAB_GROUP, CROWD_GROUP);
            slabs_.push_back(std::move(slab));
        }
        AddBody(ballShape_, btVector3(0, 0, 0), 0);
        btVector3 inertia;
        humanShape_.calculateLocalInertia(1, inertia);
        const btScalar inverseInertia = 1 / inertia.x();  // a sphere's, the same about every axis
        std::mt19937 random(1);
        std::uniform_real_distribution<float> shift(-FallHumanController::ADDED_SHIFT_RANGE,
                                                    FallHumanController::ADDED_SHIFT_RANGE);
        std::uniform_int_distribution<int> torque(-FallHumanController::MAXIMUM_ROTATION_POWER,
                                                  FallHumanController::MAXIMUM_ROTATION_POWER - 1);
        for (int i = 0; i < humans; ++i) {
            const btVector3 start(shift(random), Vantrel::Controller::Crowd::AddedHumanRise(i), 0);
            btCollisionObject& human = crowd == Crowd::RigidBodies
                                           ? AddBody(humanShape_, start, btCollisionObject::CF_NO_CONTACT_RESPONSE)
                                           : AddMoved(start);
            const btVector3 spin(static_cast<float>(torque(random)), static_cast<float>(torque(random)),
                                 static_cast<float>(torque(random)));
            humans_.push_back({&human, btVector3(0, 0, 0), spin * (inverseInertia * engine::World::kFixedDelta)});
        }
        poses_.resize(humans_.size());
        next_.resize(humans_.size());
    }
    ~RawRun() {
        for (auto& object : objects_) dynamics_.removeCollisionObject(object.get());
        for (auto& slab : slabs_) dynamics_.removeCollisionObject(slab.get());
    }

    void Step() {
        using Vantrel::Controller::FallHumanController;
        constexpr float dt = engine::World::kFixedDelta;
        for (std::size_t i = 0; i < humans_.size(); ++i) {
            Human& h = humans_[i];
            if (h.linear.y() > FallHumanController::MAXSPEED_BEFORE_GOAL)
                h.linear.setY(h.linear.y() + FallHumanController::FALL_ACCERALATION * dt);
            btVector3 w = h.angular / (1 + ANGULAR_DRAG * dt);
            if (w.length2() > MAX_SPIN * MAX_SPIN) w *= MAX_SPIN / w.length();
            h.angular = w;
            if (auto* body = btRigidBody::upcast(h.object)) {
                body->setLinearVelocity(h.linear);
                body->setAngularVelocity(h.angular);
            } else {
                btTransformUtil::integrateTransform(h.object->getWorldTransform(), h.linear, h.angular, dt, next_[i]);
            }
        }
        dynamics_.stepSimulation(dt, 0, dt);
        for (std::size_t i = 0; i < humans_.size(); ++i) {
            Human& h = humans_[i];
            if (auto* body = btRigidBody::upcast(h.object))
                h.angular = body->getAngularVelocity();
            else
                h.object->setWorldTransform(next_[i]);
            const btTransform& pose = h.object->getWorldTransform();
            poses_[i] = {pose.getOrigin(), pose.getRotation()};
        }
        touching_.clear();
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
            if (manifold->getNumContacts() > 0) touching_.emplace_back(manifold->getBody0(), manifold->getBody1());
        }
    }
    std::size_t Touching() const { return touching_.size(); }

private:
    static constexpr int SLAB_GROUP = 1, CROWD_GROUP = 2;
    static constexpr float ANGULAR_DRAG = 2;  // the human template's
    static constexpr float MAX_SPIN = Vantrel::Controller::FallHumanController::MAXIMUM_ROTATION_POWER;

    struct Human {
        btCollisionObject* object;
        btVector3 linear;
        btVector3 angular;
    };

    btRigidBody& AddBody(btCollisionShape& shape, const btVector3& position, int flags) {
        btVector3 inertia;
        shape.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
        auto body = std::make_unique<btRigidBody>(info);
        body->setFlags(0);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        dynamics_.addRigidBody(body.get(), CROWD_GROUP, SLAB_GROUP);
        objects_.push_back(std::move(body));
        return static_cast<btRigidBody&>(*objects_.back());
    }
    btCollisionObject& AddMoved(const btVector3& position) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&humanShape_);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
        dynamics_.addCollisionObject(object.get(), CROWD_GROUP, SLAB_GROUP);
        objects_.push_back(std::move(object));
        return *objects_.back();
    }
    struct Pose {
        btVector3 position;
        btQuaternion rotation;
    };
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape slabShape_{btVector3(10, 0.5f, 10)};
    btSphereShape ballShape_{0.5f};
    btSphereShape humanShape_{0.4f};
    std::vector<std::unique_ptr<btCollisionObject>> slabs_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;  // the ball first
    std::vector<Human> humans_;
    std::vector<btTransform> next_;
    std::vector<Pose> poses_;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching_;
};

void RunRaw(benchmark::State& state, RawRun::Crowd crowd) {
    RawRun run(static_cast<int>(state.range(0)), crowd);
    for (int i = 0; i < 60; ++i) run.Step();
    for (auto _ : state) run.Step();
    state.counters["touching"] = static_cast<double>(run.Touching());
}
void BM_RawBulletBand(benchmark::State& state) { RunRaw(state, RawRun::Crowd::MovedByHand); }
BENCHMARK(BM_RawBulletBand)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
void BM_RawBulletBandRigid(benchmark::State& state) { RunRaw(state, RawRun::Crowd::RigidBodies); }
BENCHMARK(BM_RawBulletBandRigid)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
