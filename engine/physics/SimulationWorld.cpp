#include "engine/physics/SimulationWorld.h"

namespace engine {
namespace {
constexpr int kMovedByEngine = 1;
constexpr int kStatic = 2;
// Bullet's own limit: a moving box larger than this means the object went astray.
constexpr btScalar kLargestMovingBox2 = 1e12f;
}  // namespace

void SimulationWorld::SetMovedByEngine(btCollisionObject& object) { object.setUserIndex(kMovedByEngine); }

void SimulationWorld::AddStatic(btCollisionObject& object, int group, int flags) {
    object.setUserIndex(kStatic);
    addCollisionObject(&object, group, flags);
    updateSingleAabb(&object);
}

void SimulationWorld::MoveStatic(btCollisionObject& object, const btTransform& pose) {
    object.setWorldTransform(pose);
    updateSingleAabb(&object);
}

void SimulationWorld::RefreshProxy(btCollisionObject& object) {
    refreshBroadphaseProxy(&object);
    if (object.getUserIndex() == kStatic) updateSingleAabb(&object);
}

void SimulationWorld::SetSweptBox(btCollisionObject& object, const btTransform& from, const btTransform& to) {
    const btCollisionShape& shape = *object.getCollisionShape();
    btVector3 min, max, toMin, toMax;
    shape.getAabb(from, min, max);
    shape.getAabb(to, toMin, toMax);
    SetSwept(*object.getBroadphaseHandle(), min, max, toMin, toMax);
}

void SimulationWorld::SetSweptSphere(btBroadphaseProxy& proxy, btScalar radius, const btVector3& from,
                                     const btVector3& to) {
    // As btSphereShape::getAabb boxes it at both ends, widened by the threshold, and joined. Each
    // corner's sum rounds the same way at either end, so the nearer end gives the union's corner.
    const btVector3 extent(radius, radius, radius);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    SetBox(proxy, low - extent - threshold, high + extent + threshold);
}

void SimulationWorld::SetSwept(btBroadphaseProxy& proxy, btVector3 min, btVector3 max, btVector3 toMin,
                               btVector3 toMax) {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    toMin -= threshold;
    toMax += threshold;
    min.setMin(toMin);
    max.setMax(toMax);
    SetBox(proxy, min, max);
}

void SimulationWorld::SetBox(btBroadphaseProxy& proxy, const btVector3& min, const btVector3& max) {
    // Not finite or too large: the box stays where it was, as Bullet keeps such an object out.
    if (!((max - min).length2() < kLargestMovingBox2)) return;
    getBroadphase()->setAabb(&proxy, min, max, getDispatcher());
}

void SimulationWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->getUserIndex() != kMovedByEngine && object->getUserIndex() != kStatic) updateSingleAabb(object);
    }
}

void SimulationWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.getActivationState() != ISLAND_SLEEPING && body.isKinematicObject()) body.saveKinematicState(timeStep);
    }
}

}  // namespace engine
