#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

// Contacts of a sphere and a box when one of them is a trigger (a falling human against the
// course): the sphere's distance to the box worked out directly instead of by Bullet's general
// convex search. The box is Bullet's, its margin rounding its edges, so the distance is the one
// the search finds; the point goes into the pair's manifold the same way, so contacts begin,
// last and end in the same steps. Solid pairs, which push, keep Bullet's own algorithm.
class TriggerSphereBox final : public btActivatingCollisionAlgorithm {
public:
    TriggerSphereBox(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
                     const btCollisionObjectWrapper* second, bool sphereSecond);
    ~TriggerSphereBox() override;

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    // Makes this algorithm for trigger pairs and hands solid pairs to `solid`.
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btCollisionAlgorithmCreateFunc& solidPairs) : solid(solidPairs) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override;
        btCollisionAlgorithmCreateFunc& solid;
    };

private:
    btPersistentManifold* manifold_ = nullptr;  // made at the first step, as Bullet's own algorithm does
    bool sphereSecond_;
};

}  // namespace engine
