/*
 * Builds one Bullet shape from a list of colliders and takes the object out of the Bullet world
 * when it goes. BuildShape also derives the offset, the centred flag and the sphere radius, which
 * SphereLane::Fits reads to choose how a body is stepped. Child indices of a compound lead back to
 * colliders through ColliderAt.
 */
#include "engine/physics/SimObject.h"

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// The pose of the collider's centre in the space of `frame` (position and rotation only).
btTransform RelativePose(const Collider& collider, const Transform& frame) {
    // The frame's scale is not divided out, since ScaledShape already puts world scale into the
    // shape. An unturned frame at (10, 0, 0) and a centre at (12, 0, 0) give (2, 0, 0).
    const Transform& own = collider.GetTransform();
    const glm::quat toFrame = glm::inverse(frame.GetRotation());
    const glm::vec3 position = toFrame * (own.TransformPoint(collider.center) - frame.GetPosition());
    return btTransform(ToBullet(toFrame * own.GetRotation()), ToBullet(position));
}

}  // namespace

std::unique_ptr<btCollisionShape> SimObject::ScaledShape(const Collider& collider) {
    return collider.MakeShape(glm::abs(collider.GetTransform().GetLossyScale()));
}

SimObject::~SimObject() {
    if (world) world->removeCollisionObject(object.get());
    object.reset();  // before the shapes it points to
}

btTransform WorldPose(const Transform& transform) {
    return btTransform(ToBullet(transform.GetRotation()), ToBullet(transform.GetPosition()));
}

void SimObject::BuildShape(const Transform& frame) {
    parts.clear();
    offset.setIdentity();
    if (colliders.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else if (colliders.size() == 1) {
        shape = ScaledShape(*colliders[0]);
        offset = RelativePose(*colliders[0], frame);
    } else {
        // The compound only points to its children; parts owns them, in the order of the
        // colliders.
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
        for (const Collider* c : colliders) {
            parts.push_back(ScaledShape(*c));
            compound->addChildShape(RelativePose(*c, frame), parts.back().get());
        }
        shape = std::move(compound);
    }
    sphereRadius = shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE ? shape->getMargin() : btScalar(0);
    offsetInverse = offset.inverse();
    centred = offset == btTransform::getIdentity();
}

// A single shape has no child index, so -1 falls back to the first collider; the list must not be
// empty.
Collider& SimObject::ColliderAt(int childIndex) const {
    const bool inRange = childIndex >= 0 && childIndex < static_cast<int>(colliders.size());
    return *colliders[inRange ? childIndex : 0];
}

int SimObject::ProxyFlags() const { return (body ? 0 : kStaticProxy) | (colliders.empty() ? kEmptyProxy : 0); }

}  // namespace engine
