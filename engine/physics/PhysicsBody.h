#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BodyMotion.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Fields.h"

class btCollisionObject;
class btQuaternion;
class btRigidBody;
class btTransform;
class btVector3;

namespace engine {

class Collider;
class PhysicsWorld;
struct SimObject;

// A rigid body: the colliders on its object and below it (down to the next body) move with
// it. Each physics step it starts from its transform when code has moved that (or an
// ancestor) since the last step, and writes its pose back after the step. A kinematic body
// follows its transform only and is moved by nothing else. A body of triggers only moves the
// same way as one with solid colliders, by the engine's hand instead of Bullet's solver.
class PhysicsBody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // each step the velocity is divided by 1 + drag × step
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    float maxAngularVelocity = 7.0f;  // radians per second, enforced after each step

    PhysicsBody();
    ~PhysicsBody() override;

    glm::vec3 GetVelocity() const { return Motion().velocity; }
    void SetVelocity(const glm::vec3& velocity) { Motion().velocity = velocity; }
    glm::vec3 GetAngularVelocity() const { return Motion().angularVelocity; }
    void SetAngularVelocity(const glm::vec3& angularVelocity) { Motion().angularVelocity = angularVelocity; }

    // Applied in the next physics step; a kinematic body ignores them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Through the inertia tensor for Force and Impulse; Acceleration and VelocityChange
    // change the angular velocity directly.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    const std::vector<Collider*>& GetColliders() const { return colliders_; }

    static void Fields(FieldList<PhysicsBody>& f) {
        f.Add("mass", &PhysicsBody::mass);
        f.Add("drag", &PhysicsBody::drag);
        f.Add("angularDrag", &PhysicsBody::angularDrag);
        f.Add("useGravity", &PhysicsBody::useGravity);
        f.Add("isKinematic", &PhysicsBody::isKinematic);
        f.Add("maxAngularVelocity", &PhysicsBody::maxAngularVelocity);
    }

private:
    friend class PhysicsWorld;
    friend class SphereLane;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyRequested() override;

    float EffectiveMass() const { return mass > 0.0f ? mass : 1.0f; }
    // Its own, or its slot's in the sphere lane.
    BodyMotion& Motion();
    const BodyMotion& Motion() const;
    // A collider came or went: the body is built anew before its next step.
    void MarkShapeDirty();
    void ReportBadFields() const;
    // Before a step: (re)build, follow the transform, integrate what was added since the last step.
    void PrepareStep(const glm::vec3& gravity, float dt, std::uint64_t moveCounter);
    // After a step: the pose back to the transform, the velocities back to this component.
    void FinishStep();
    // `scaled`: the body's object or an ancestor changed scale or parent since `lastSync`.
    bool NeedsRebuild(bool scaled, std::uint64_t lastSync) const;
    void Rebuild();
    std::unique_ptr<SimObject> MakePart(std::vector<Collider*> colliders);
    btVector3 LocalInertia() const;
    std::unique_ptr<btRigidBody> MakeRigidBody(bool solid) const;
    std::unique_ptr<btCollisionObject> MakeMovedObject() const;
    void AddRider(Collider& trigger);
    // The pose of the shape's frame at the transform, and its rotation.
    btTransform ShapePose(btQuaternion& rotation) const;
    void PlaceAtTransform();
    void PlaceRiders();
    void Integrate(const glm::vec3& gravity, float dt);
    // A body moved by the engine: where the step takes it, and its box for the step.
    void PlanStep(float dt);
    void LeaveSimulation();

    PhysicsWorld* physics_ = nullptr;  // set while it takes part in the simulation
    std::vector<Collider*> colliders_;
    std::unique_ptr<SimObject> sim_;  // the rigid body: solid colliders, or triggers only
    // Triggers only and not kinematic: nothing pushes it, so it is moved here as Bullet would
    // move it, and Bullet only finds its contacts.
    bool movedByEngine_ = false;
    bool inLane_ = false;  // stepped from its slot in the world's sphere lane (bodyIndex_)
    // Its step has ended at the planned pose, which its Bullet object takes before the next
    // step (nothing reads it between steps; the object is seldom in the cache after one).
    bool arrived_ = false;
    std::vector<std::unique_ptr<SimObject>> riders_;  // triggers of a body that also has solid colliders
    bool shapeDirty_ = true;
    int bodyIndex_ = -1;  // its place in the world's list of bodies
    std::uint64_t syncedMove_ = 0;
    struct Built {
        float mass = 0.0f;
        bool isKinematic = false;
        int layer = 0;
    } built_;
    BodyMotion motion_;  // while it is not in the lane
};

}  // namespace engine
