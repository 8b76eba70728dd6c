#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/SphereLane.h"

class btDefaultCollisionConfiguration;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class LayerBroadphase;
class LayerFilter;
class PhysicsBody;
class SceneObject;
class SimulationWorld;
struct SimObject;

// The physics of a world, over Bullet. Created by the first body or collider that becomes
// active. Each fixed step, after every component's OnFixedStep: transforms moved by code go
// to their bodies and static colliders, Bullet takes one step, bodies' poses go back to their
// transforms, then the contact events of the step are delivered.
// Defaults: gravity (0, -9.81, 0); every layer collides with every layer.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
    static constexpr int kLayerCount = 32;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }
    const glm::vec3& GetGravity() const { return gravity_; }

    // Whether objects in layers a and b (0 to 31) can touch; pairs already touching end in the
    // next step when switched off.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    void PhysicsStep(float dt) override;
    // Bodies moved so far, summed over the steps: the work a step's cost is measured against.
    std::uint64_t SteppedBodies() const { return steppedBodies_; }

private:
    friend class PhysicsBody;
    friend class Collider;
    friend class SphereLane;

    // A scene object's layer, 0 when outside 0 to 31 (the object is reported once per build).
    static int LayerOf(const SceneObject& object, bool report);

    void Join(PhysicsBody& body);
    void Leave(PhysicsBody& body);
    void Join(Collider& collider);
    void Leave(Collider& collider);
    // The nearest body on the collider's object or an ancestor that takes part, or null.
    static PhysicsBody* NearestBody(const Collider& collider);
    void Attach(Collider& collider, PhysicsBody* body);
    void Detach(Collider& collider);
    // Takes the body and its colliders out without re-homing them (no hierarchy walk, so it
    // also serves while the scene is being torn down).
    void Forget(PhysicsBody& body);

    // Puts the object into Bullet; its colliders get ids if they have none.
    void Insert(SimObject& object);
    void Retire(Collider& collider);
    void RefreshProxies();

    std::unique_ptr<LayerFilter> filter_;  // outlives the broadphase that asks it
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    // A sphere and a box of which one is a trigger, in either order; they outlive the dispatcher.
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBoxPairs_, boxSpherePairs_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<LayerBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<SimulationWorld> dynamics_;
    ContactTracker contacts_;
    std::vector<PhysicsBody*> bodies_;
    SphereLane lane_;  // a slot for each body, at its place in bodies_
    std::vector<Collider*> statics_;
    glm::vec3 gravity_ = kDefaultGravity;
    std::uint32_t nextSimId_ = 0;
    std::uint64_t steppedBodies_ = 0;
    bool refreshProxies_ = false;
};

}  // namespace engine
