#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world, except for the objects the engine moves itself (bodies of triggers
// only): Bullet leaves their boxes alone, and the engine sets each one before the step to where
// the object is and where the step takes it, as Bullet boxes a rigid body it moves. Nor does it
// box a static collider every step: its box changes only when code moves it, and is set then.
class SimulationWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Marks the object as moved by the engine (its user index).
    static void SetMovedByEngine(btCollisionObject& object);
    // Adds a static collider's object, boxed as Bullet boxes it each step; MoveStatic boxes it anew.
    void AddStatic(btCollisionObject& object, int group, int flags);
    void MoveStatic(btCollisionObject& object, const btTransform& pose);
    // A new broadphase proxy for the object, boxed as before.
    void RefreshProxy(btCollisionObject& object);
    // The box of a step from `from` to `to`, widened by the contact threshold.
    void SetSweptBox(btCollisionObject& object, const btTransform& from, const btTransform& to);
    // The same for a sphere of `radius` (its shape's margin) moving from one centre to another.
    void SetSweptSphere(btBroadphaseProxy& proxy, btScalar radius, const btVector3& from, const btVector3& to);

    void updateAabbs() override;
    // Bullet looks for kinematic bodies among all its objects, the crowd's besides; every rigid
    // body here is flagged before it joins, so its list of moving bodies holds them all.
    void saveKinematicState(btScalar timeStep) override;

private:
    // The union of the two boxes, each widened by the contact threshold, as the proxy's box.
    void SetSwept(btBroadphaseProxy& proxy, btVector3 min, btVector3 max, btVector3 toMin, btVector3 toMax);
    void SetBox(btBroadphaseProxy& proxy, const btVector3& min, const btVector3& max);
};

}  // namespace engine
