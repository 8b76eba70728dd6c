#pragma once
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "engine/physics/BodyMotion.h"

namespace engine {

class PhysicsBody;
class SceneObject;
class SimulationWorld;
class SphereCollider;
class Transform;

// The bodies the engine moves that are one trigger sphere at their centre (a falling crowd),
// stepped from one flat array instead of through each body's objects: a step of thousands
// touches little else than its slots, their transforms and, of each body and collider, the
// fields code may have changed since the last step. A slot sits at its body's place in
// the world's list of bodies, so bodies are stepped in the same order whichever way they go.
// Its Bullet object takes the slot's pose only when a pair needs it for the narrowphase.
class SphereLane {
public:
    struct Slot {
        // Where the step starts and where it takes the sphere.
        btVector3 origin{0, 0, 0};
        btQuaternion rotation = btQuaternion::getIdentity();
        btVector3 nextOrigin{0, 0, 0};
        btQuaternion nextRotation = btQuaternion::getIdentity();
        BodyMotion motion;
        btVector3 inverseInertia{0, 0, 0};
        btScalar radius = 0;
        float maxSpin = 0;  // the body's, read as its step began
        float builtMass = 0;
        int builtLayer = 0;
        bool arrived = false;  // the last step ended at the next pose
        bool rebuild = false;  // a collider came or went: the body builds itself anew
        bool planned = false;  // its step is planned; its box is still to go to the broadphase
        std::uint64_t syncedMove = 0;
        Transform* transform = nullptr;  // null: the body is stepped on its own
        PhysicsBody* body = nullptr;
        const SceneObject* owner = nullptr;      // the body's, whose layer it is built on
        const SphereCollider* sphere = nullptr;  // its one collider
        btCollisionObject* object = nullptr;
        btBroadphaseProxy* proxy = nullptr;
    };

    // A body joins or leaves the world's list (at the end, or swapped with the last).
    void Add() { slots_.emplace_back(); }
    void Remove(int index);

    // Whether the body, just built, can be stepped here.
    static bool Fits(const PhysicsBody& body);
    // The body, built with its Bullet object at its transform, is stepped here from now on.
    void Enter(int index, PhysicsBody& body);
    // It is stepped on its own again; its motion goes back to it.
    void Leave(int index);
    bool Holds(int index) const { return slots_[static_cast<std::size_t>(index)].transform != nullptr; }
    Slot& operator[](int index) { return slots_[static_cast<std::size_t>(index)]; }

    // Before the bodies' boxes go to the broadphase: every slot whose body is as it was built is
    // placed where code put it or where the last step took it, integrated and planned. Side by
    // side, one body's square roots and sines wait less on another's.
    void PlanUnchanged(const glm::vec3& gravity, float dt, std::uint64_t moves);
    bool Planned(int index) const { return slots_[static_cast<std::size_t>(index)].planned; }
    // A planned slot's box for the step goes to the broadphase, in the order of the bodies.
    void Box(int index, SimulationWorld& dynamics);
    // The whole step of a slot (its body just built).
    static void Prepare(Slot& slot, SimulationWorld& dynamics, const glm::vec3& gravity, float dt, std::uint64_t moves);
    // After the step: the pose back to the transform.
    void Finish(int index);
    // Every Bullet object at the pose its slot starts the step from (before Bullet reads them all),
    // and the proxies Bullet made anew for them afterwards.
    void SyncAll();
    void ReadProxies();
    // Before the narrowphase of a pair: a lane object takes its slot's pose.
    static void SyncedNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info);

private:
    static bool Unchanged(const Slot& slot);
    // Placed, integrated, and moved on by its velocity; then turned by its spin.
    static void Advance(Slot& slot, const glm::vec3& gravity, float dt, std::uint64_t moves);
    static void Turn(Slot& slot, float dt);
    static void Sync(btCollisionObject& object);

    std::vector<Slot> slots_;
};

}  // namespace engine
