/*
 * Keeps a symmetric matrix of layer bits and answers from it, and from the proxies' flags, whether
 * the broadphase may pair two proxies.
 */
#include "engine/physics/LayerFilter.h"

#include "engine/physics/SimObject.h"

namespace engine {
namespace {
const SimObject& Owner(const btBroadphaseProxy& proxy) {
    return *static_cast<const SimObject*>(
        static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserPointer());
}
}  // namespace

LayerFilter::LayerFilter() { masks_.fill(~0u); }

void LayerFilter::Set(int a, int b, bool collide) {
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    masks_[a] = collide ? masks_[a] | bitB : masks_[a] & ~bitB;
    masks_[b] = collide ? masks_[b] | bitA : masks_[b] & ~bitA;
}

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
    const int flagsA = first->m_collisionFilterMask, flagsB = second->m_collisionFilterMask;
    if ((flagsA | flagsB) & kEmptyProxy) return false;
    if (flagsA & flagsB & kStaticProxy) return false;
    // The filter group holds a plain layer index here, not a bit mask; PhysicsWorld::Insert passes
    // it.
    if (!Collides(first->m_collisionFilterGroup, second->m_collisionFilterGroup)) return false;
    // At most one of the two is static here, so they cannot be parts of one body.
    if ((flagsA | flagsB) & kStaticProxy) return true;
    return Owner(*first).body != Owner(*second).body;
}

}  // namespace engine
