#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/BlockRecycler.h"

namespace engine {

class SceneObject;
class Transform;

// In recycled blocks: a crowd's objects make and drop these lists by the thousand.
using TransformList = std::vector<Transform*, BlockRecycler::Allocator<Transform*>>;

enum class Space { Self, World };

// Position, rotation and scale of a scene object, relative to its parent.
// Left-handed like most game engines: x right, y up, z forward; Euler angles in
// degrees, applied z, then x, then y.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return owner_; }

    Transform* GetParent() const { return parent_; }
    // keepWorld keeps the world placement (the local values change); otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);
    const TransformList& GetChildren() const { return children_; }
    Transform* GetRoot();
    bool IsChildOf(const Transform& ancestor) const;

    glm::vec3 GetLocalPosition() const { return localPosition_; }
    glm::quat GetLocalRotation() const { return localRotation_; }
    glm::vec3 GetLocalScale() const { return localScale_; }
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    // Another transform's local position, rotation and scale, as one move (a copy's placement).
    void CopyLocalPlacement(const Transform& from);

    // Inline for a root and a composed matrix: a crowd's controllers read their holders' every step.
    glm::vec3 GetPosition() const {
        if (!parent_) return localPosition_;
        if (!worldDirty_) return glm::vec3(localToWorld_[3]);
        return PositionUnderParent();
    }
    glm::quat GetRotation() const;
    glm::vec3 GetEulerAngles() const;
    glm::vec3 GetLossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetEulerAngles(const glm::vec3& degrees);
    // Sets the world pose without counting as a move by code (physics writes back with this).
    void SetWorldPoseFromSimulation(const glm::vec3& position, const glm::quat& rotation);

    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }

    const glm::mat4& LocalToWorld() const;
    const glm::mat4& WorldToLocal() const;

    // Grows whenever code moves this transform (a setter given the value it holds moves
    // nothing); physics compares it with what it last saw.
    std::uint64_t LastMoved() const { return lastMoved_; }
    // The latest move, and the latest change of scale or of parent (a move too), of this
    // transform or any ancestor, as a follower (physics) sees them: a change made since the last
    // ChangesSeen() counts later than any count read before it, without a walk up the tree
    // (a move stamps the transforms below it). Physics looks at a shape's scale only after the
    // second.
    struct Changes {
        std::uint64_t moved = 0;
        std::uint64_t scaled = 0;
    };
    Changes LastChangesInHierarchy() const {
        return {std::max(lastMoved_, movedAbove_), std::max(lastScaled_, scaledAbove_)};
    }
    static std::uint64_t MoveCounter();
    // Every follower has compared the changes up to `upTo` (a MoveCounter()) with what it saw before.
    static void ChangesSeen(std::uint64_t upTo);

private:
    void MarkMoved(bool scaled = false);
    // Tells the transforms below of a change made here (a move, and a change of scale if `scaled`).
    void StampBelow(std::uint64_t stamp, bool scaled);
    void Invalidate();
    void ApplyWorldPose(const glm::vec3& position, const glm::quat& rotation);
    // A world point in this transform's own space.
    glm::vec3 ToLocal(const glm::vec3& worldPoint) const;
    // The world position while the world matrix is not composed.
    glm::vec3 PositionUnderParent() const;

    // What a physics step reads and writes of every body's transform and its parent's comes
    // first (the children too, told of each write-back), so a crowd's step loads as few cache
    // lines of each as it can.
    Transform* parent_ = nullptr;
    TransformList children_;
    std::uint64_t lastMoved_ = 0;
    std::uint64_t lastScaled_ = 0;
    std::uint64_t movedAbove_ = 0;  // a code move of an ancestor (see StampBelow)
    std::uint64_t scaledAbove_ = 0;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    // Of the world matrix as last composed: neither this nor an ancestor turns or scales, and the
    // matrix is the identity's bits but for a finite move (a crowd member's parent): undoing it
    // is a subtraction, and a child's product with it needs only its last column.
    mutable bool movesOnly_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    SceneObject& owner_;
    mutable glm::mat4 worldToLocal_{1.0f};
};

// Euler angles in degrees (z, then x, then y) to a rotation, and back in [0, 360).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

}  // namespace engine
