#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class Collider;
class PhysicsBody;
class SphereLane;
class Transform;

// What a broadphase proxy carries in its filter mask; its filter group holds the layer.
enum ProxyFlag : int {
    kStaticProxy = 1,  // a static collider
    kEmptyProxy = 2,   // a body without colliders: it moves but touches nothing
};

// One object of the Bullet world (a body's rigid body, a trigger riding on a body, or a
// static collider) with the shape built from its colliders. Leaves the Bullet world when
// it goes.
struct SimObject {
    // What a step reads of every body comes first, to share as few cache lines as it can: a crowd
    // of thousands is stepped one member after another.
    std::unique_ptr<btCollisionObject> object;
    PhysicsBody* body = nullptr;  // null for a static collider
    int layer = 0;
    bool centred = true;  // the offset is the identity: poses need no conversion
    int laneIndex = -1;   // its slot, while its body is stepped in the lane
    SphereLane* lane = nullptr;
    // Of a body that the engine moves itself: the rotation of its object's pose (kept, so a step
    // need not read it back out of the matrix), and the pose that the step under way takes it to,
    // with its rotation; its inverse inertia in its own space.
    btQuaternion rotation = btQuaternion::getIdentity();
    btQuaternion nextRotation = btQuaternion::getIdentity();
    btTransform next = btTransform::getIdentity();
    btTransform offset = btTransform::getIdentity();  // the shape's pose in its frame object's space
    btTransform offsetInverse = btTransform::getIdentity();
    btVector3 inverseInertia{0, 0, 0};
    btScalar sphereRadius = 0;  // of a single sphere (its margin, as Bullet boxes it); 0 for other shapes
    // By child index of a compound shape; one for a single shape.
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound shape
    std::unique_ptr<btCollisionShape> shape;
    btDiscreteDynamicsWorld* world = nullptr;  // set while the object is in it

    SimObject() = default;
    SimObject(const SimObject&) = delete;
    SimObject& operator=(const SimObject&) = delete;
    ~SimObject();

    // Shapes the colliders in the space of `frame`: one collider gives a single shape at its
    // centre, several a compound.
    void BuildShape(const Transform& frame);
    Collider& ColliderAt(int childIndex) const;
    static std::unique_ptr<btCollisionShape> ScaledShape(const Collider& collider);
    int ProxyFlags() const;
};

// A transform's world position and rotation, as Bullet holds a pose.
btTransform WorldPose(const Transform& transform);

}  // namespace engine
