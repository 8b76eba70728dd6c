/*
 * Ties a collider to the physics world while it is active, and keeps the static collision object
 * for it. Activation joins; deactivation, a destroy request and the destructor each leave if
 * physics_ is set. PrepareStatic then either moves the existing object or builds a new one, and it
 * needs physics_ to be set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimObject.h"
#include "engine/physics/SimulationWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (physics_) physics_->Leave(*this);
}

std::string Collider::Describe(const char* type) const {
    return std::string(type) + " on \"" + GetSceneObject().GetName() + "\"";
}

void Collider::OnActivate() {
    ReportBadFields();
    GetSceneObject().GetWorld().GetSystem<PhysicsWorld>().Join(*this);
}

void Collider::OnDeactivate() {
    if (physics_) physics_->Leave(*this);
}

void Collider::OnDestroyRequested() { OnDeactivate(); }

// Signs are dropped on both sides, so mirroring an object from 1 to -1 is no change of scale.
bool Collider::ScaleChanged() const { return glm::abs(GetTransform().GetLossyScale()) != built_.scale; }

void Collider::RecordBuilt() {
    built_ = {center, ShapeDimensions(), glm::abs(GetTransform().GetLossyScale()), isTrigger};
}

void Collider::PrepareStatic(std::uint64_t moveCounter) {
    const Transform& own = GetTransform();
    const Transform::Changes changes = own.LastChangesInHierarchy();
    const bool moved = changes.moved > syncedMove_;
    const bool scaled = changes.scaled > syncedMove_;
    // Overwritten only after both comparisons above, which need the counter of the previous sync.
    syncedMove_ = moveCounter;
    const int layer = PhysicsWorld::LayerOf(GetSceneObject(), false);
    if (static_ && !ShapeChanged(scaled) && layer == static_->layer) {
        if (moved) physics_->dynamics_->MoveStatic(*static_->object, WorldPose(own) * static_->offset);
        return;
    }
    static_.reset();  // a new shape keeps the collider's pairs: they go on or end as usual
    static_ = std::make_unique<SimObject>();
    static_->colliders = {this};
    static_->layer = PhysicsWorld::LayerOf(GetSceneObject(), true);
    RecordBuilt();
    static_->BuildShape(own);
    static_->object = std::make_unique<btCollisionObject>();
    // Bullet keeps a plain pointer to the shape, so static_ must hold the shape as long as the
    // object uses it.
    static_->object->setCollisionShape(static_->shape.get());
    static_->object->setWorldTransform(WorldPose(own) * static_->offset);
    // A trigger still reports contacts but pushes nothing; setting flags replaces them all, so the
    // static one is repeated.
    if (isTrigger)
        static_->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
    physics_->Insert(*static_);
}

}  // namespace engine
