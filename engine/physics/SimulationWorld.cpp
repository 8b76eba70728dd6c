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
    // As btSphereShape::getAabb boxes it, without a look at the shape.
    const btVector3 extent(radius, radius, radius);
    SetSwept(proxy, from - extent, from + extent, to - extent, to + extent);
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
    // Not finite or too large: the box stays where it was, as Bullet keeps such an object out.
    if (!((max - min).length2() < kLargestMovingBox2)) return;
    getBroadphase()->setAabb(&proxy, min, max, getDispatcher());
}

void SimulationWorld::SetOutOfPasses(const btCollisionObject& object, bool out) {
    std::uint8_t& flag = outOfPasses_[static_cast<std::size_t>(object.getWorldArrayIndex())];
    outCount_ += (out ? 1 : 0) - flag;
    flag = out ? 1 : 0;
}

void SimulationWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    outOfPasses_.push_back(0);
}

void SimulationWorld::removeCollisionObject(btCollisionObject* object) {
    // Bullet swaps the last object into the place of the one that goes: the flags follow.
    int index = object->getWorldArrayIndex();
    if (index < 0 || index >= m_collisionObjects.size() || m_collisionObjects[index] != object)
        index = m_collisionObjects.findLinearSearch(object);
    if (index >= m_collisionObjects.size()) return btDiscreteDynamicsWorld::removeCollisionObject(object);
    outCount_ -= outOfPasses_[static_cast<std::size_t>(index)];
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    outOfPasses_[static_cast<std::size_t>(index)] = outOfPasses_.back();
    outOfPasses_.pop_back();
}

int SimulationWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    if (outCount_ == 0) return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    // The others keep their order: Bullet's passes meet them as they would with everyone there.
    everyObject_.copyFromArray(m_collisionObjects);
    m_collisionObjects.resize(0);
    for (int i = 0; i < everyObject_.size(); ++i)
        if (!outOfPasses_[static_cast<std::size_t>(i)]) m_collisionObjects.push_back(everyObject_[i]);
    const int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    m_collisionObjects.copyFromArray(everyObject_);
    return steps;
}

void SimulationWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->getUserIndex() != kMovedByEngine && object->getUserIndex() != kStatic) updateSingleAabb(object);
    }
}

}  // namespace engine
