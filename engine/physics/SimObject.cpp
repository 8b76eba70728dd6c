#include "engine/physics/SimObject.h"

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// The pose of the collider's centre in the space of `frame` (position and rotation only).
btTransform RelativePose(const Collider& collider, const Transform& frame) {
    const Transform& own = collider.GetTransform();
    const glm::quat toFrame = glm::inverse(frame.GetRotation());
    const glm::vec3 position = toFrame * (own.TransformPoint(collider.center) - frame.GetPosition());
    return btTransform(ToBullet(toFrame * own.GetRotation()), ToBullet(position));
}

}  // namespace

SimObject::~SimObject() {
    if (world) world->removeCollisionObject(object.get());
}

btTransform WorldPose(const Transform& transform) {
    return btTransform(ToBullet(transform.GetRotation()), ToBullet(transform.GetPosition()));
}

void SimObject::BuildShape(const Transform& frame) {
    parts.clear();
    if (colliders.empty()) {
        shape = std::make_unique<btEmptyShape>();
        offset.setIdentity();
        return;
    }
    auto scaledShape = [](const Collider& c) { return c.MakeShape(glm::abs(c.GetTransform().GetLossyScale())); };
    if (colliders.size() == 1) {
        shape = scaledShape(*colliders[0]);
        offset = RelativePose(*colliders[0], frame);
        return;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders.size()));
    for (const Collider* c : colliders) {
        parts.push_back(scaledShape(*c));
        compound->addChildShape(RelativePose(*c, frame), parts.back().get());
    }
    shape = std::move(compound);
    offset.setIdentity();
}

Collider& SimObject::ColliderAt(int childIndex) const {
    const bool inRange = childIndex >= 0 && childIndex < static_cast<int>(colliders.size());
    return *colliders[inRange ? childIndex : 0];
}

int SimObject::ProxyFlags() const {
    return (body ? 0 : kStaticProxy) | (colliders.empty() ? kEmptyProxy : 0);
}

}  // namespace engine
