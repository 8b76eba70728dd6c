#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
struct SimObject;

// A shape for contacts: box, sphere or capsule. It belongs to the nearest PhysicsBody on its
// object or an ancestor and moves with it; without one it is static and follows its
// transform when code moves it. A trigger reports overlaps and pushes nothing.
class Collider : public Component {
public:
    glm::vec3 center{0.0f};  // in the object's own space
    bool isTrigger = false;

    ~Collider() override;

    // The body this collider moves with; null for a static collider.
    PhysicsBody* GetAttachedBody() const { return body_; }

    static void Fields(FieldList<Collider>& f) {
        f.Add("center", &Collider::center);
        f.Add("isTrigger", &Collider::isTrigger);
    }

protected:
    // The smallest half extent a shape gets, so a collider scaled to nothing stays valid.
    static constexpr float kMinExtent = 1e-4f;

    Collider();
    // The shape at the object's scale (absolute values), centred on the origin.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Every value MakeShape reads besides the scale, so that a change rebuilds the shape.
    virtual glm::vec4 ShapeDimensions() const = 0;
    // Logs the fields a scene may hold that make no shape; MakeShape copes with them anyway.
    virtual void ReportBadFields() const {}
    std::string Describe(const char* type) const;

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class ContactTracker;
    friend class SphereLane;
    friend struct SimObject;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyRequested() override;

    // The shape values this collider was last built with.
    struct Built {
        glm::vec3 center{0.0f};
        glm::vec4 dimensions{0.0f};
        glm::vec3 scale{0.0f};
        bool isTrigger = false;
    };
    // Inline, so that a step that knows the collider's final class (the sphere lane) asks its
    // dimensions without a virtual call.
    bool ShapeChanged(bool checkScale) const {
        if (center != built_.center || isTrigger != built_.isTrigger || ShapeDimensions() != built_.dimensions)
            return true;
        return checkScale && ScaleChanged();
    }
    bool ScaleChanged() const;
    void RecordBuilt();
    // A static collider's own Bullet object: built, moved with its transform, rebuilt on change.
    void PrepareStatic(std::uint64_t moveCounter);

    PhysicsWorld* physics_ = nullptr;  // set while it takes part in the simulation
    PhysicsBody* body_ = nullptr;
    std::uint32_t simId_ = 0;            // non-zero while its shape is in the Bullet world
    std::unique_ptr<SimObject> static_;  // its own Bullet object while static
    int staticIndex_ = -1;               // its place in the world's list of static colliders
    std::uint64_t syncedMove_ = 0;
    Built built_;
};

}  // namespace engine
