/*
 * Owns the Bullet world with the lists of bodies and static colliders, and advances them together.
 * PhysicsStep refreshes proxies if the layer matrix has changed, readies bodies and statics, lets
 * Bullet simulate, writes poses back and updates the contacts. A joined collider belongs either to
 * the nearest joined body at or above its object or to the static list, and Join and Leave move it
 * between them. Entries of both lists store their own index, so a removal fills the gap with the
 * last entry; the sphere lane's slots follow the order of the body list.
 */
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/LayerFilter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SimObject.h"
#include "engine/physics/SimulationWorld.h"
#include "engine/physics/TriggerSphereBox.h"

namespace engine {
namespace {

static_assert(PhysicsWorld::kLayerCount == LayerFilter::kLayerCount);

bool InLayerRange(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// Drops pairs that the filter no longer allows (after a change of the layer matrix).
struct DropFilteredPairs final : btOverlapCallback {
    const LayerFilter& filter;
    explicit DropFilteredPairs(const LayerFilter& f) : filter(f) {}
    bool processOverlap(btBroadphasePair& pair) override {
        // Returning true tells Bullet's pair cache to remove the pair, hence the negation.
        return !filter.needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
    }
};

// The activated colliders on `object` and on the active objects below it: only those can be in
// the simulation, and a tree that is being woken has none yet below the body being woken.
template <class F>
void ForActivatedColliders(const SceneObject& object, const F& f) {
    if (!object.IsActiveInHierarchy()) return;
    for (const auto& component : object.GetComponents())
        if (component->IsActivated())
            if (auto* collider = ComponentClass::As<Collider>(component.get())) f(*collider);
    for (const Transform* child : object.GetTransform().GetChildren())
        ForActivatedColliders(child->GetSceneObject(), f);
}

}  // namespace

// Members are initialised in the order the class declares them, so the filter and configuration
// must be declared before the objects built from them.
PhysicsWorld::PhysicsWorld(World& /*world*/)
    : filter_(std::make_unique<LayerFilter>()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      sphereBoxPairs_(std::make_unique<TriggerSphereBox::CreateFunc>(
          *configuration_->getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE))),
      boxSpherePairs_(std::make_unique<TriggerSphereBox::CreateFunc>(
          *configuration_->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE))),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<LayerBroadphase>(*filter_)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<SimulationWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                  configuration_.get())) {
    // Gravity and drag are applied by the bodies themselves, exactly.
    dynamics_->setGravity(btVector3(0, 0, 0));
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // A falling crowd against the course is mostly spheres in and around boxes.
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBoxPairs_.get());
    // Bullet looks the function up by the ordered pair of shape types, so both orders are
    // registered. It keeps plain pointers, so the members must live as long as the dispatcher is
    // used.
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSpherePairs_.get());
    dispatcher_->setNearCallback(&SphereLane::SyncedNearCallback);
}

// Each call removes the last entry, so both loops end. Forget does not join the colliders again,
// as Leave would.
PhysicsWorld::~PhysicsWorld() {
    while (!bodies_.empty()) Forget(*bodies_.back());
    while (!statics_.empty()) Leave(*statics_.back());
}

int PhysicsWorld::LayerOf(const SceneObject& object, bool report) {
    const int layer = object.GetLayer();
    if (InLayerRange(layer)) return layer;
    if (report)
        Log::Error("object \"" + object.GetName() + "\": layer " + std::to_string(layer) +
                   " is outside 0 to 31; physics uses layer 0");
    return 0;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!InLayerRange(a) || !InLayerRange(b)) {
        Log::Error("SetLayerCollision: layers must be 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    filter_->Set(a, b, collide);
    // Existing pairs and proxies are updated at the start of the next step, so many calls in a row
    // cost one refresh.
    refreshProxies_ = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    // A layer out of range gives false and logs nothing.
    return InLayerRange(a) && InLayerRange(b) && filter_->Collides(a, b);
}

void PhysicsWorld::RefreshProxies() {
    refreshProxies_ = false;
    lane_.SyncAll();  // a new proxy is boxed at its object's pose
    DropFilteredPairs drop(*filter_);
    broadphase_->getOverlappingPairCache()->processAllOverlappingPairs(&drop, dispatcher_.get());
    // Pairs that are now allowed are found again once the proxies are new.
    auto& objects = dynamics_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) dynamics_->RefreshProxy(*objects[i]);
    // The lane reads the proxies again once they have been renewed, so this must follow the loop.
    lane_.ReadProxies();
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (refreshProxies_) RefreshProxies();
    // Read once, before any preparation, so that all bodies and statics compare against the same
    // value.
    const std::uint64_t moves = Transform::MoveCounter();
    steppedBodies_ += bodies_.size();
    lane_.PlanUnchanged(gravity_, dt, moves);
    // Bodies that the lane has planned only need their boxes set; the others, including lane
    // bodies that must be rebuilt, go through PrepareStep.
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i)
        if (lane_.Planned(i))
            lane_.Box(i, *dynamics_);
        else
            bodies_[static_cast<std::size_t>(i)]->PrepareStep(gravity_, dt, moves);
    for (std::size_t i = 0; i < statics_.size(); ++i) statics_[i]->PrepareStatic(moves);
    Transform::ChangesSeen(moves);
    // Bullet's step of an empty simulation still runs its islands and solver: skip it.
    if (dynamics_->getNumCollisionObjects() > 0) dynamics_->stepSimulation(dt, 0, dt);
    // Asks Holds and not Planned: a body rebuilt into the lane during this step was not planned,
    // but must still be finished there.
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i)
        if (lane_.Holds(i))
            lane_.Finish(i);
        else
            bodies_[static_cast<std::size_t>(i)]->FinishStep();
    contacts_.Update(*dispatcher_);
}

void PhysicsWorld::Insert(SimObject& object) {
    for (Collider* c : object.colliders)
        if (c->simId_ == 0) c->simId_ = ++nextSimId_;
    // Must be set before the object is added, because LayerFilter finds the owner through it when
    // the broadphase tests the new proxy.
    object.object->setUserPointer(&object);
    object.world = dynamics_.get();
    // Three kinds arrive here: rigid bodies, static colliders, which have no body, and lastly
    // riders and engine-moved bodies. The layer goes in as Bullet's filter group.
    if (auto* rigid = btRigidBody::upcast(object.object.get()))
        dynamics_->addRigidBody(rigid, object.layer, object.ProxyFlags());
    else if (!object.body)
        dynamics_->AddStatic(*object.object, object.layer, object.ProxyFlags());
    else
        dynamics_->addCollisionObject(object.object.get(), object.layer, object.ProxyFlags());
}

void PhysicsWorld::Retire(Collider& collider) {
    if (collider.simId_ == 0) return;
    // Needs the old id, so it comes before the reset. If inserted again, the collider gets a new
    // one.
    contacts_.Retire(collider.simId_);
    collider.simId_ = 0;
}

// Starts at the collider's own object and goes up. Bodies that have not joined are passed over, so
// their colliders fall to a body further up or become static.
PhysicsBody* PhysicsWorld::NearestBody(const Collider& collider) {
    for (const Transform* t = &collider.GetTransform(); t; t = t->GetParent())
        for (const auto& component : t->GetSceneObject().GetComponents())
            if (auto* body = ComponentClass::As<PhysicsBody>(component.get()); body && body->physics_) return body;
    return nullptr;
}

void PhysicsWorld::Detach(Collider& collider) {
    Retire(collider);
    collider.static_.reset();
    if (PhysicsBody* body = collider.body_) {
        std::erase(body->colliders_, &collider);
        body->MarkShapeDirty();
        collider.body_ = nullptr;
    } else if (collider.staticIndex_ >= 0) {
        // With three statics, removing index 0 moves the one at index 2 into its place. If the
        // collider is itself the last, it is written over itself, so its index must be set to -1
        // only at the end.
        Collider* last = statics_.back();
        statics_[static_cast<std::size_t>(collider.staticIndex_)] = last;
        last->staticIndex_ = collider.staticIndex_;
        statics_.pop_back();
        collider.staticIndex_ = -1;
    }
}

void PhysicsWorld::Attach(Collider& collider, PhysicsBody* body) {
    // Taking it out first keeps the collider from being in two lists at once.
    Detach(collider);
    if (body) {
        collider.body_ = body;
        body->colliders_.push_back(&collider);
        body->MarkShapeDirty();
        return;
    }
    collider.staticIndex_ = static_cast<int>(statics_.size());
    statics_.push_back(&collider);
}

void PhysicsWorld::Join(PhysicsBody& body) {
    // Set before the search below, because NearestBody only finds bodies with physics_ set.
    body.physics_ = this;
    body.bodyIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
    // Keeps one slot per entry of bodies_, so that bodyIndex_ fits both.
    lane_.Add();
    body.shapeDirty_ = true;
    // Colliders below it that so far moved with an ancestor's body, or were static.
    ForActivatedColliders(body.GetSceneObject(), [this, &body](Collider& c) {
        // Colliders that have not joined yet are skipped. The nearest-body test leaves alone those
        // that belong to another body further down.
        if (c.physics_ && c.body_ != &body && NearestBody(c) == &body) Attach(c, &body);
    });
}

void PhysicsWorld::Leave(PhysicsBody& body) {
    // They now belong to an ancestor's body, or stand still; those going with it stay out.
    std::vector<Collider*> staying;
    // Collected first, because Forget empties the body's list.
    for (Collider* c : body.colliders_)
        if (c->IsActiveAndEnabled() && !c->GetSceneObject().IsDestroyPending()) staying.push_back(c);
    Forget(body);
    // Only after Forget does NearestBody pass over this body and find the next one up, if there is
    // one.
    for (Collider* c : staying) Join(*c);
}

void PhysicsWorld::Forget(PhysicsBody& body) {
    // Comes first, as it still needs physics_ and bodyIndex_, which are cleared below.
    body.LeaveSimulation();
    for (Collider* c : body.colliders_) {
        Retire(*c);
        c->body_ = nullptr;
        c->physics_ = nullptr;
    }
    body.colliders_.clear();
    if (body.bodyIndex_ >= 0) {
        PhysicsBody* last = bodies_.back();
        bodies_[static_cast<std::size_t>(body.bodyIndex_)] = last;
        last->bodyIndex_ = body.bodyIndex_;
        bodies_.pop_back();
        // Must follow the same removal as bodies_, or the moved body's index would point to
        // another body's slot.
        lane_.Remove(body.bodyIndex_);
        body.bodyIndex_ = -1;
    }
    body.physics_ = nullptr;
}

void PhysicsWorld::Join(Collider& collider) {
    collider.physics_ = this;
    Attach(collider, NearestBody(collider));
}

void PhysicsWorld::Leave(Collider& collider) {
    Detach(collider);
    collider.physics_ = nullptr;
}

}  // namespace engine
