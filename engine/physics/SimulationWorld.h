#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world, except for the objects the engine moves itself (bodies of triggers
// only): Bullet leaves their boxes alone, and the engine sets each one before the step to where
// the object is and where the step takes it, as Bullet boxes a rigid body it moves.
class SimulationWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Marks the object as moved by the engine (its user index).
    static void SetMovedByEngine(btCollisionObject& object);
    // The box of a step from `from` to `to`, widened by the contact threshold.
    void SetSweptBox(btCollisionObject& object, const btTransform& from, const btTransform& to);

    void updateAabbs() override;
};

}  // namespace engine
