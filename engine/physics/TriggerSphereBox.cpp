#include "engine/physics/TriggerSphereBox.h"

#include <new>

namespace engine {
namespace {

bool IsTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
    return ((a.getCollisionFlags() | b.getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

struct Touch {
    btScalar distance;  // negative when they overlap
    btVector3 normal;   // from the box towards the sphere
    btVector3 onBox;
};

// The sphere's centre against the box's core (the box less its margin), then the margin and the
// radius taken off: Bullet's shapes are a point and a box, each grown by its margin.
Touch Measure(const btBoxShape& box, const btTransform& boxPose, const btVector3& worldCentre, btScalar radius) {
    const btVector3 centre = boxPose.invXform(worldCentre);
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    btVector3 nearest = centre;
    nearest.setMax(-core);
    nearest.setMin(core);
    const btVector3 away = centre - nearest;
    btVector3 normal(0, 0, 0);
    btScalar coreDistance = 0;
    if (const btScalar length2 = away.length2(); length2 > 0) {
        coreDistance = btSqrt(length2);
        normal = away / coreDistance;
    } else {
        // Inside the core: out through the nearest face.
        int axis = 0;
        for (int i = 1; i < 3; ++i)
            if (core[i] - btFabs(centre[i]) < core[axis] - btFabs(centre[axis])) axis = i;
        normal[axis] = centre[axis] < 0 ? -1 : 1;
        nearest[axis] = normal[axis] * core[axis];
        coreDistance = -(core[axis] - btFabs(centre[axis]));
    }
    const btVector3 worldNormal = boxPose.getBasis() * normal;
    const btScalar margin = box.getMargin();
    return {coreDistance - margin - radius, worldNormal, boxPose(nearest) + worldNormal * margin};
}

}  // namespace

TriggerSphereBox::TriggerSphereBox(const btCollisionAlgorithmConstructionInfo& info,
                                   const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                   bool sphereSecond)
    : btActivatingCollisionAlgorithm(info, first, second), sphereSecond_(sphereSecond) {}

TriggerSphereBox::~TriggerSphereBox() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerSphereBox::processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                        const btDispatcherInfo& /*info*/, btManifoldResult* result) {
    if (!manifold_) manifold_ = m_dispatcher->getNewManifold(first->getCollisionObject(), second->getCollisionObject());
    result->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper& sphereSide = *(sphereSecond_ ? second : first);
    const btCollisionObjectWrapper& boxSide = *(sphereSecond_ ? first : second);
    const btScalar radius = static_cast<const btSphereShape&>(*sphereSide.getCollisionShape()).getRadius();
    const btVector3& centre = sphereSide.getWorldTransform().getOrigin();
    const Touch touch = Measure(static_cast<const btBoxShape&>(*boxSide.getCollisionShape()),
                                boxSide.getWorldTransform(), centre, radius);
    // The result takes the point on the second object and the normal from it towards the first;
    // it keeps a point only within the manifold's breaking distance.
    if (sphereSecond_)
        result->addContactPoint(-touch.normal, centre - touch.normal * radius, touch.distance);
    else
        result->addContactPoint(touch.normal, touch.onBox, touch.distance);
    result->refreshContactPoints();
}

btCollisionAlgorithm* TriggerSphereBox::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                             const btCollisionObjectWrapper* first,
                                                                             const btCollisionObjectWrapper* second) {
    if (!IsTriggerPair(*first->getCollisionObject(), *second->getCollisionObject()))
        return solid.CreateCollisionAlgorithm(info, first, second);
    const bool sphereSecond = first->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE;
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereBox));
    return new (memory) TriggerSphereBox(info, first, second, sphereSecond);
}

}  // namespace engine
