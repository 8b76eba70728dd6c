/*
 * Carries poses and velocities between a component and its Bullet object around each physics step.
 * PrepareStep rebuilds the object if what it was built from has changed, or else takes over a
 * moved transform or the planned pose, and then integrates pending forces. FinishStep runs after
 * the simulation and writes the pose back. A body that is kinematic or has solid colliders becomes
 * a btRigidBody; the others are moved by PlanStep, and Bullet does not integrate them. While
 * inLane_ is set, the motion lives in the lane's slot and not in motion_.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FieldText.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimObject.h"
#include "engine/physics/SimulationWorld.h"
#include "engine/physics/SphereLane.h"

namespace engine {
namespace {

// How each force mode scales its argument: by 1 / mass (for torque: the inverse inertia
// tensor) and by the step length.
struct ForceModeRule {
    bool perMass;
    bool perStep;
};
// Indexed by the enum's integer value, so the rows must stay in the order in which ForceMode
// numbers its modes.
constexpr ForceModeRule kForceModes[] = {
    {true, true},    // Force
    {false, true},   // Acceleration
    {true, false},   // Impulse
    {false, false},  // VelocityChange
};
const ForceModeRule& RuleOf(ForceMode mode) { return kForceModes[static_cast<int>(mode)]; }

// Inertia of a body without colliders: a solid sphere of radius 0.5 per unit of mass.
constexpr btScalar kBareInertiaPerMass = 0.1f;

// The latest code move of `from` or its ancestors below `stop`.
std::uint64_t LastMovedBelow(const Transform& from, const Transform& stop) {
    std::uint64_t latest = 0;
    // `stop` itself is left out, because its own moves carry everything below it along. The result
    // is 0 when `from` is `stop`.
    for (const Transform* t = &from; t && t != &stop; t = t->GetParent()) latest = std::max(latest, t->LastMoved());
    return latest;
}

}  // namespace

PhysicsBody::PhysicsBody() = default;

PhysicsBody::~PhysicsBody() {
    // physics_ is set only between Join and Forget. Forget is used instead of Leave, so the
    // colliders are not joined again elsewhere.
    if (physics_) physics_->Forget(*this);
}

void PhysicsBody::OnActivate() {
    ReportBadFields();
    GetSceneObject().GetWorld().GetSystem<PhysicsWorld>().Join(*this);
}

void PhysicsBody::OnDeactivate() {
    // Leave ends by clearing physics_, so a second call, such as a deactivation after
    // OnDestroyRequested, returns here.
    if (!physics_) return;
    physics_->Leave(*this);
    // Forces added but not yet stepped must not act when the body is activated again.
    motion_.ClearPending();
}

// Lane slots share their index with the world's list of bodies. Which of the two motions is
// current changes when the body enters or leaves the lane, so don't keep the reference across a
// rebuild.
BodyMotion& PhysicsBody::Motion() { return inLane_ ? physics_->lane_[bodyIndex_].motion : motion_; }
const BodyMotion& PhysicsBody::Motion() const { return inLane_ ? physics_->lane_[bodyIndex_].motion : motion_; }

void PhysicsBody::MarkShapeDirty() {
    shapeDirty_ = true;
    // A body that the lane has planned does not pass through PrepareStep, where shapeDirty_ is
    // tested, so the slot carries a flag of its own.
    if (inLane_) physics_->lane_[bodyIndex_].rebuild = true;
}

void PhysicsBody::OnDestroyRequested() { OnDeactivate(); }

void PhysicsBody::ReportBadFields() const {
    // Every human of a crowd passes through here: the text is made only for an error.
    const auto where = [this] { return "PhysicsBody on \"" + GetSceneObject().GetName() + "\": "; };
    // Written as a negation so that NaN is reported too; EffectiveMass uses the same test to fall
    // back to 1.
    if (!(mass > 0.0f)) Log::Error(where() + "mass must be above 0, got " + FieldText(mass) + "; using 1");
    if (drag < 0.0f) Log::Error(where() + "drag must not be negative, got " + FieldText(drag) + "; using 0");
    if (angularDrag < 0.0f)
        Log::Error(where() + "angularDrag must not be negative, got " + FieldText(angularDrag) + "; using 0");
    if (maxAngularVelocity < 0.0f)
        Log::Error(where() + "maxAngularVelocity must not be negative, got " + FieldText(maxAngularVelocity) +
                   "; using 0");
}

void PhysicsBody::AddForce(const glm::vec3& force, ForceMode mode) {
    const ForceModeRule& rule = RuleOf(mode);
    glm::vec3 change = force;
    // Uses the current mass field, even if the body has not been rebuilt with it yet. With mass 2,
    // an Impulse of 10 adds 5 to the velocity, and a Force of 10 adds 5 times kFixedDelta.
    if (rule.perMass) change = change / EffectiveMass();
    if (rule.perStep) change = change * World::kFixedDelta;
    Motion().pendingVelocity += change;
}

void PhysicsBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    const ForceModeRule& rule = RuleOf(mode);
    const glm::vec3 amount = rule.perStep ? torque * World::kFixedDelta : torque;
    // Torque that depends on inertia is summed separately: the world inertia tensor depends on the
    // orientation at the step, so Integrate converts the sum only then.
    BodyMotion& motion = Motion();
    (rule.perMass ? motion.pendingAngularImpulse : motion.pendingAngularVelocity) += amount;
}

void PhysicsBody::LeaveSimulation() {
    // Needs a valid bodyIndex_ and physics_, which is why Forget calls this before it clears
    // either.
    if (inLane_) physics_->lane_.Leave(bodyIndex_);
    riders_.clear();
    sim_.reset();
    // Makes the next PrepareStep build the body; when Rebuild is the caller, it clears the flag
    // again at its end.
    shapeDirty_ = true;
    arrived_ = false;
}

bool PhysicsBody::NeedsRebuild(bool scaled, std::uint64_t lastSync) const {
    if (shapeDirty_ || !sim_) return true;
    // Compares effective values, so a change of mass from 0 to -1 rebuilds nothing: both count as
    // 1. The layer is asked for without a report, or a bad one would be logged on each check.
    if (EffectiveMass() != built_.mass || isKinematic != built_.isKinematic ||
        PhysicsWorld::LayerOf(GetSceneObject(), false) != built_.layer)
        return true;
    const Transform& own = GetTransform();
    for (const Collider* c : colliders_) {
        // A collider on an object below the body that code moved sits elsewhere on the body now.
        const bool shifted = &c->GetTransform() != &own && LastMovedBelow(c->GetTransform(), own) > lastSync;
        if (shifted || c->ShapeChanged(scaled)) return true;
    }
    return false;
}

void PhysicsBody::Rebuild() {
    LeaveSimulation();
    // Set before any part is made: MakePart, LocalInertia and MakeRigidBody read built_ and not
    // the fields. A layer out of range is logged here, once per rebuild.
    built_ = {EffectiveMass(), isKinematic, PhysicsWorld::LayerOf(GetSceneObject(), true)};
    std::vector<Collider*> solids, triggers;
    for (Collider* c : colliders_) {
        c->RecordBuilt();
        (c->isTrigger ? triggers : solids).push_back(c);
    }
    // A body with solid colliders pushes with them and carries its triggers as riders; a body
    // of triggers only is one trigger object.
    const bool solid = !solids.empty();
    // Must be assigned before the object is made, because the functions that make it read the
    // shape and offset from sim_.
    sim_ = MakePart(solid ? solids : triggers);
    // Also true for a body without any colliders. A kinematic body without solid colliders gets a
    // rigid body that has no contact response.
    movedByEngine_ = !solid && !built_.isKinematic;
    if (movedByEngine_)
        sim_->object = MakeMovedObject();
    else
        sim_->object = MakeRigidBody(solid);
    physics_->Insert(*sim_);
    if (solid)
        for (Collider* trigger : triggers) AddRider(*trigger);
    shapeDirty_ = false;
    // Comes last, when sim_, the riders and the flags are complete. PrepareStep looks at inLane_
    // straight after Rebuild to see which way to go on.
    if (SphereLane::Fits(*this)) physics_->lane_.Enter(bodyIndex_, *this);
}

std::unique_ptr<SimObject> PhysicsBody::MakePart(std::vector<Collider*> colliders) {
    auto part = std::make_unique<SimObject>();
    part->body = this;
    part->layer = built_.layer;
    part->colliders = std::move(colliders);
    part->BuildShape(GetTransform());
    return part;
}

btVector3 PhysicsBody::LocalInertia() const {
    btVector3 inertia(0, 0, 0);  // a kinematic body has none: only its transform moves it
    // With no colliders the shape is not asked: mass 2 gives 0.2 on each axis.
    if (!built_.isKinematic && sim_->colliders.empty())
        inertia = btVector3(1, 1, 1) * (kBareInertiaPerMass * built_.mass);
    else if (!built_.isKinematic)
        sim_->shape->calculateLocalInertia(built_.mass, inertia);
    return inertia;
}

std::unique_ptr<btRigidBody> PhysicsBody::MakeRigidBody(bool solid) const {
    // Bullet takes mass 0 as immovable and flags the object static; the flags below turn that into
    // kinematic.
    const btScalar simMass = built_.isKinematic ? 0 : built_.mass;
    btRigidBody::btRigidBodyConstructionInfo info(simMass, nullptr, sim_->shape.get(), LocalInertia());
    info.m_startWorldTransform = WorldPose(GetTransform()) * sim_->offset;
    auto rigid = std::make_unique<btRigidBody>(info);
    // Gyroscopic terms off: a spinning body keeps its spin until drag or contacts change it.
    rigid->setFlags(0);
    // Setting a velocity does not wake a sleeping Bullet body, so it must not fall asleep, or
    // forces added later would have no effect.
    rigid->setActivationState(DISABLE_DEACTIVATION);
    int flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    if (built_.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid->setCollisionFlags(flags);
    return rigid;
}

std::unique_ptr<btCollisionObject> PhysicsBody::MakeMovedObject() const {
    const btVector3 inertia = LocalInertia();
    auto inverse = [](btScalar i) { return i != 0 ? 1 / i : btScalar(0); };  // as a rigid body inverts it
    // No btRigidBody holds the inverse for this object, so Integrate reads it from sim_. An
    // inertia of 0.2 becomes 5, while 0 stays 0, so torque cannot turn the body about that axis.
    sim_->inverseInertia = btVector3(inverse(inertia.x()), inverse(inertia.y()), inverse(inertia.z()));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(sim_->shape.get());
    object->setWorldTransform(ShapePose(sim_->rotation));
    // Kinematic to Bullet, which keeps it out of its islands, solver and integration.
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->setActivationState(DISABLE_DEACTIVATION);
    SimulationWorld::SetMovedByEngine(*object);
    return object;
}

// The rider gets no pose here; PlaceRiders sets it later in the same PrepareStep, before Bullet
// runs.
void PhysicsBody::AddRider(Collider& trigger) {
    auto rider = MakePart({&trigger});
    rider->object = std::make_unique<btCollisionObject>();
    rider->object->setCollisionShape(rider->shape.get());
    rider->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
    rider->object->setActivationState(DISABLE_DEACTIVATION);
    physics_->Insert(*rider);
    riders_.push_back(std::move(rider));
}

btTransform PhysicsBody::ShapePose(btQuaternion& rotation) const {
    const Transform& own = GetTransform();
    const glm::quat turned = own.GetRotation();
    const btTransform pose(ToBullet(turned), ToBullet(own.GetPosition()));
    // The shape's frame is the body's own here, so the quaternion is passed on as it is instead of
    // being recovered from a matrix with rounding error.
    if (sim_->centred) {
        rotation = ToBullet(turned);
        return pose;
    }
    const btTransform shape = pose * sim_->offset;
    rotation = shape.getRotation();
    return shape;
}

void PhysicsBody::PlaceAtTransform() {
    sim_->object->setWorldTransform(ShapePose(sim_->rotation));
    // Setting the transform does not refresh Bullet's world inertia tensor, which Integrate reads
    // next.
    if (!movedByEngine_) static_cast<btRigidBody&>(*sim_->object).updateInertiaTensor();
}

void PhysicsBody::PlaceRiders() {
    if (riders_.empty()) return;
    // The object's pose is that of the shape's frame; the inverse offset leads back to the body's
    // frame, from which each rider's offset is measured.
    const btTransform pose = sim_->object->getWorldTransform() * sim_->offsetInverse;
    for (auto& rider : riders_) rider->object->setWorldTransform(pose * rider->offset);
}

void PhysicsBody::Integrate(const glm::vec3& gravity, float dt) {
    glm::vec3 fromImpulse;
    if (movedByEngine_)
        fromImpulse = AngularImpulseAt(sim_->object->getWorldTransform().getBasis(), sim_->inverseInertia,
                                       motion_.pendingAngularImpulse);
    else
        fromImpulse = ToGlm(static_cast<const btRigidBody&>(*sim_->object).getInvInertiaTensorWorld() *
                            ToBullet(motion_.pendingAngularImpulse));
    ::engine::Integrate(motion_, {drag, angularDrag, useGravity, maxAngularVelocity}, fromImpulse, gravity, dt);
    // PlanStep takes the velocities of such a body directly from motion_.
    if (movedByEngine_) return;
    auto& rigid = static_cast<btRigidBody&>(*sim_->object);
    rigid.setLinearVelocity(ToBullet(motion_.velocity));
    rigid.setAngularVelocity(ToBullet(motion_.angularVelocity));
}

// Only plans: the object keeps its present pose while `next` holds the end of the step. From x = 0
// at velocity 10 with dt 0.02, next is x = 0.2. The proxy's box is set from both poses.
void PhysicsBody::PlanStep(float dt) {
    const btTransform& now = sim_->object->getWorldTransform();
    sim_->next.setOrigin(now.getOrigin() + ToBullet(motion_.velocity) * dt);
    sim_->nextRotation = IntegratedRotation(sim_->rotation, ToBullet(motion_.angularVelocity), dt);
    sim_->next.setRotation(sim_->nextRotation);
    if (sim_->sphereRadius > 0)
        physics_->dynamics_->SetSweptSphere(*sim_->object->getBroadphaseHandle(), sim_->sphereRadius, now.getOrigin(),
                                            sim_->next.getOrigin());
    else
        physics_->dynamics_->SetSweptBox(*sim_->object, now, sim_->next);
}

void PhysicsBody::PrepareStep(const glm::vec3& gravity, float dt, std::uint64_t moveCounter) {
    const Transform::Changes changes = GetTransform().LastChangesInHierarchy();
    // A body in the lane comes here only when it must be built anew.
    if (inLane_ || NeedsRebuild(changes.scaled > syncedMove_, syncedMove_)) {
        Rebuild();
        if (inLane_) {
            SphereLane::Prepare(physics_->lane_[bodyIndex_], *physics_->dynamics_, gravity, dt, moveCounter);
            return;
        }
    } else if (changes.moved > syncedMove_) {
        PlaceAtTransform();  // where code put it, not where the last step took it
    } else if (arrived_) {
        sim_->object->setWorldTransform(sim_->next);
        sim_->rotation = sim_->nextRotation;
    }
    arrived_ = false;
    // The counter was read before any body was prepared, so a later move has a higher value and is
    // noticed in the next step.
    syncedMove_ = moveCounter;
    // Cleared at each step, or forces would pile up and act all at once when isKinematic is
    // switched off.
    if (isKinematic)
        motion_.ClearPending();
    else
        Integrate(gravity, dt);
    // Needs the velocities that Integrate has just updated.
    if (movedByEngine_) PlanStep(dt);
    PlaceRiders();
}

void PhysicsBody::FinishStep() {
    // Asks built_ and not the field, because the step ran with the body as it was built; a change
    // of the field takes effect at the next rebuild.
    if (built_.isKinematic) return;
    arrived_ = movedByEngine_;
    const btTransform& world = movedByEngine_ ? sim_->next : sim_->object->getWorldTransform();
    const btTransform pose = sim_->centred ? world : world * sim_->offsetInverse;
    // The planned quaternion can be used directly, which avoids the rounding of a trip through the
    // matrix at each step.
    const bool rotationKept = movedByEngine_ && sim_->centred;
    const btQuaternion rotation = rotationKept ? sim_->nextRotation : pose.getRotation();
    GetTransform().SetWorldPoseFromSimulation(ToGlm(pose.getOrigin()), ToGlm(rotation));
    // The solver may have changed a rigid body's velocities; for an engine-moved body motion_ is
    // already current.
    if (!movedByEngine_) {
        const auto& rigid = static_cast<const btRigidBody&>(*sim_->object);
        motion_.velocity = ToGlm(rigid.getLinearVelocity());
        motion_.angularVelocity = ToGlm(rigid.getAngularVelocity());
    }
    // Also catches spin that contacts added during the step. Bullet receives the limited value at
    // the next Integrate.
    motion_.angularVelocity = ClampedSpin(motion_.angularVelocity, maxAngularVelocity);
}

}  // namespace engine
