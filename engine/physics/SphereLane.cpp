/*
 * Steps single-sphere bodies from an array of slots that hold a copy of their motion and pose.
 * Enter fills a slot from a built body and Leave hands the motion back. A step plans the unchanged
 * slots, sends their swept boxes to the broadphase and, at its end, Finish writes the new poses to
 * the transforms. Bullet's objects lag behind the slots until Sync copies a pose over.
 */
#include "engine/physics/SphereLane.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimObject.h"
#include "engine/physics/SimulationWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// The last slot fills the gap, so the object it belongs to must learn its new index, or Sync would
// read another body's pose. Removing the last slot copies it onto itself before the pop.
void SphereLane::Remove(int index) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot = slots_.back();
    if (slot.object) static_cast<SimObject*>(slot.object->getUserPointer())->laneIndex = index;
    slots_.pop_back();
}

// A slot has one pose for body and sphere, so the shape must be centred, and one transform to
// watch for changes, so the collider must sit on the body's own.
bool SphereLane::Fits(const PhysicsBody& body) {
    const SimObject& part = *body.sim_;
    return body.movedByEngine_ && body.riders_.empty() && part.colliders.size() == 1 && part.centred &&
           part.sphereRadius > 0 && &part.colliders[0]->GetTransform() == &body.GetTransform();
}

// The object must already be in the Bullet world, as its pose and broadphase proxy are read here.
void SphereLane::Enter(int index, PhysicsBody& body) {
    SimObject& part = *body.sim_;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot = Slot{};
    slot.origin = part.object->getWorldTransform().getOrigin();
    slot.rotation = part.rotation;
    slot.motion = body.motion_;
    slot.inverseInertia = part.inverseInertia;
    slot.radius = part.sphereRadius;
    slot.builtMass = body.built_.mass;
    slot.builtLayer = body.built_.layer;
    slot.syncedMove = body.syncedMove_;
    slot.transform = &body.GetTransform();
    slot.body = &body;
    slot.owner = &body.GetSceneObject();
    // Only a sphere collider makes a single sphere shape.
    slot.sphere = static_cast<const SphereCollider*>(part.colliders[0]);
    slot.object = part.object.get();
    slot.proxy = part.object->getBroadphaseHandle();
    part.lane = this;
    part.laneIndex = index;
    body.inLane_ = true;
}

// Clearing the lane pointer is what makes Sync pass the object by; its old index may stay.
void SphereLane::Leave(int index) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    PhysicsBody& body = *slot.body;
    body.motion_ = slot.motion;
    body.syncedMove_ = slot.syncedMove;
    body.inLane_ = false;
    if (body.sim_) body.sim_->lane = nullptr;
    slot = Slot{};
}

// Compares the body with what it was built from; one difference leaves the slot unplanned.
bool SphereLane::Unchanged(const Slot& slot) {
    const PhysicsBody& body = *slot.body;
    const bool scaled = slot.transform->LastChangesInHierarchy().scaled > slot.syncedMove;
    return !slot.rebuild && body.EffectiveMass() == slot.builtMass && !body.isKinematic &&
           PhysicsWorld::LayerOf(*slot.owner, false) == slot.builtLayer && !slot.sphere->ShapeChanged(scaled);
}

void SphereLane::PlanUnchanged(const glm::vec3& gravity, float dt, std::uint64_t moves) {
    for (Slot& slot : slots_) {
        slot.planned = slot.transform && Unchanged(slot);
        if (slot.planned) Advance(slot, gravity, dt, moves);
    }
    for (Slot& slot : slots_)
        if (slot.planned) Turn(slot, dt);
}

// Clearing the flag means a plan is boxed once.
void SphereLane::Box(int index, SimulationWorld& dynamics) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    dynamics.SetSweptSphere(*slot.proxy, slot.radius, slot.origin, slot.nextOrigin);
    slot.planned = false;
}

void SphereLane::Prepare(Slot& slot, SimulationWorld& dynamics, const glm::vec3& gravity, float dt,
                         std::uint64_t moves) {
    Advance(slot, gravity, dt, moves);
    Turn(slot, dt);
    dynamics.SetSweptSphere(*slot.proxy, slot.radius, slot.origin, slot.nextOrigin);
}

void SphereLane::Advance(Slot& slot, const glm::vec3& gravity, float dt, std::uint64_t moves) {
    const Transform& transform = *slot.transform;
    // With syncedMove at 40, a change numbered 43 means code moved the transform, so its pose wins
    // over the last step's result. A slot that has just entered, with no later move, keeps the
    // pose Enter gave it.
    if (transform.LastChangesInHierarchy().moved > slot.syncedMove) {
        slot.rotation = ToBullet(transform.GetRotation());  // where code put it
        slot.origin = ToBullet(transform.GetPosition());
    } else if (slot.arrived) {
        slot.origin = slot.nextOrigin;
        slot.rotation = slot.nextRotation;
    }
    slot.arrived = false;
    slot.syncedMove = moves;
    const PhysicsBody& body = *slot.body;
    const glm::vec3& impulse = slot.motion.pendingAngularImpulse;
    // The inertia is in the body's own space, so the impulse needs the rotation placed above;
    // without an impulse the matrix is not built.
    const glm::vec3 fromImpulse = impulse == glm::vec3(0.0f)
                                      ? glm::vec3(0.0f)
                                      : AngularImpulseAt(btMatrix3x3(slot.rotation), slot.inverseInertia, impulse);
    Integrate(slot.motion, {body.drag, body.angularDrag, body.useGravity, body.maxAngularVelocity}, fromImpulse,
              gravity, dt);
    // Uses the velocity just integrated: (0, -5, 0) over 0.02 s moves the centre 0.1 down.
    slot.nextOrigin = slot.origin + ToBullet(slot.motion.velocity) * dt;
    slot.maxSpin = body.maxAngularVelocity;
}

// Needs Advance first, for the rotation, the spin and its limit. The turn uses the spin as it
// stands before the clamp.
void SphereLane::Turn(Slot& slot, float dt) {
    slot.nextRotation = IntegratedRotation(slot.rotation, ToBullet(slot.motion.angularVelocity), dt);
    // Clamped again as a body is after its step: nothing else changes the spin in between.
    slot.motion.angularVelocity = ClampedSpin(slot.motion.angularVelocity, slot.maxSpin);
}

// The slot's origin stays at the step's start until the next Advance takes over the arrived pose.
void SphereLane::Finish(int index) {
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.arrived = true;
    slot.transform->SetWorldPoseFromSimulation(ToGlm(slot.nextOrigin), ToGlm(slot.nextRotation));
}

void SphereLane::SyncAll() {
    for (Slot& slot : slots_)
        if (slot.object) Sync(*slot.object);
}

// A slot keeps a bare proxy pointer, which Box passes on, so it must be read again once proxies
// are replaced.
void SphereLane::ReadProxies() {
    for (Slot& slot : slots_)
        if (slot.object) slot.proxy = slot.object->getBroadphaseHandle();
}

// Objects outside a lane keep the pose they have. The user pointer must be the object's SimObject.
void SphereLane::Sync(btCollisionObject& object) {
    const auto* part = static_cast<const SimObject*>(object.getUserPointer());
    if (!part->lane) return;
    const Slot& slot = (*part->lane)[part->laneIndex];
    object.setWorldTransform(btTransform(slot.rotation, slot.origin));
}

// The narrowphase reads poses from the objects themselves, so both are brought up to date before
// Bullet's default callback runs.
void SphereLane::SyncedNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                    const btDispatcherInfo& info) {
    Sync(*static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    Sync(*static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace engine
