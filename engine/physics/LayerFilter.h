#pragma once
#include <array>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace engine {

// The layer collision matrix, asked by Bullet's broadphase before it pairs two proxies.
// It also keeps out pairs that can never report: two static colliders, a body without
// colliders, and two parts of the same body.
class LayerFilter final : public btOverlapFilterCallback {
public:
    static constexpr int kLayerCount = 32;

    LayerFilter();  // every layer collides with every layer
    void Set(int a, int b, bool collide);
    bool Collides(int a, int b) const { return (masks_[a] >> b) & 1u; }

    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;

private:
    std::array<std::uint32_t, kLayerCount> masks_;
};

}  // namespace engine
