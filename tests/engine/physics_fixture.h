#pragma once
// A headless world stepped one physics step per frame, with helpers that build bodies,
// colliders and a component that writes down every contact event it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_test {

// Every contact event of its object, as "<kind> <other object's name>", and the last collision.
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    Collision lastCollision;

    void OnTriggerBegin(Collider& other) override { Add("TriggerBegin", other); }
    void OnTriggerContinue(Collider& other) override { Add("TriggerContinue", other); }
    void OnTriggerEnd(Collider& other) override { Add("TriggerEnd", other); }
    void OnCollisionBegin(Collision& collision) override {
        lastCollision = collision;
        Add("CollisionBegin", *collision.collider);
    }
    void OnCollisionEnd(Collision& collision) override {
        lastCollision = collision;
        Add("CollisionEnd", *collision.collider);
    }

    // Events of a kind ("TriggerBegin"), or of a kind with one other object ("TriggerBegin Gate").
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events)
            if (e == what || e.rfind(what + " ", 0) == 0) ++n;
        return n;
    }

private:
    void Add(const char* kind, Collider& other) {
        events.push_back(std::string(kind) + " " + other.GetSceneObject().GetName());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = World::kFixedDelta;

    // One frame of exactly one physics step.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) world.Frame(kStep);
    }
    PhysicsWorld& Physics() { return world.GetSystem<PhysicsWorld>(); }

    SceneObject& MakeObject(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                            Transform* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }
    // A body that nothing but its own velocity moves.
    PhysicsBody& FloatingBody(SceneObject& object) {
        auto& body = object.AddComponent<PhysicsBody>();
        body.useGravity = false;
        body.angularDrag = 0;
        return body;
    }
    SphereCollider& Sphere(SceneObject& object, float radius = 0.5f, bool trigger = false) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }
    BoxCollider& Box(SceneObject& object, glm::vec3 size, bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    // A wide static trigger slab, 1 thick, centred on `y`.
    SceneObject& Slab(const std::string& name, float y) {
        SceneObject& slab = MakeObject(name, {0, y, 0});
        Box(slab, {10, 1, 10}, true);
        return slab;
    }

    World world;
};

}  // namespace engine::physics_test
