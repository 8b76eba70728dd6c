#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {
namespace {
std::uint64_t moveCounter = 0;
// Every follower has looked at the changes up to this count (see ChangesSeen).
std::uint64_t changesSeen = 0;
const glm::quat kUnturned{1.0f, 0.0f, 0.0f, 0.0f};
const glm::quat kUnturnedInverse = glm::inverse(kUnturned);

bool FiniteMove(const glm::mat4& m) { return glm::all(glm::isfinite(glm::vec3(m[3]))); }

// The identity's own bits (no negative zero) but for a finite move in the last column.
bool OnlyMoves(const glm::mat4& m) {
    static const glm::mat4 kIdentity(1.0f);
    return std::memcmp(&m[0], &kIdentity[0], 3 * sizeof(glm::vec4)) == 0 && m[3][3] == 1.0f && FiniteMove(m);
}

// fmod keeps the sign, so -90 first stays -90 and then becomes 270. Values from 359.9995 up turn
// into 0, so that rounding noise just below zero does not read as almost a full turn.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 359.9995f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first, which gives the order z, x, y; EulerFromQuat extracts in
    // the matching YXZ form.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

std::uint64_t Transform::MoveCounter() { return moveCounter; }

void Transform::MarkMoved(bool scaled) {
    lastMoved_ = ++moveCounter;
    if (scaled) lastScaled_ = lastMoved_;
    StampBelow(lastMoved_, scaled);
    Invalidate();
}

void Transform::StampBelow(std::uint64_t stamp, bool scaled) {
    for (Transform* child : children_) {
        // A stamp made since the changes were last seen already tells every follower, and so
        // do those below it: the walk stops there.
        const bool move = child->movedAbove_ <= changesSeen;
        const bool scale = scaled && child->scaledAbove_ <= changesSeen;
        if (!move && !scale) continue;
        if (move) child->movedAbove_ = stamp;
        if (scale) child->scaledAbove_ = stamp;
        child->StampBelow(stamp, scale);
    }
}

void Transform::Invalidate() {
    if (worldDirty_) return;  // a dirty node's subtree is dirty already
    worldDirty_ = true;
    inverseDirty_ = true;
    for (Transform* child : children_) child->Invalidate();
}

void Transform::ChangesSeen(std::uint64_t upTo) { changesSeen = std::max(changesSeen, upTo); }

const glm::mat4& Transform::LocalToWorld() const {
    if (!worldDirty_) return localToWorld_;
    const glm::mat4* above = parent_ ? &parent_->LocalToWorld() : nullptr;
    const bool unturned = localRotation_ == kUnturned && localScale_ == glm::vec3(1.0f);
    if (above && unturned && parent_->movesOnly_) {
        // The full product with a parent that only moves is the identity's bits but for the last
        // column, which is summed here as the product sums it.
        const glm::mat4& p = *above;
        localToWorld_ = glm::mat4(1.0f);
        localToWorld_[3] = p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3] * 1.0f;
        movesOnly_ = FiniteMove(localToWorld_);
    } else {
        // Translation, rotation and scale composed in place: the same numbers as multiplying their
        // three matrices, without the two full products.
        glm::mat4 local = glm::mat4_cast(localRotation_);
        for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale_[axis];
        local[3] = glm::vec4(localPosition_, 1.0f);
        localToWorld_ = above ? *above * local : local;
        movesOnly_ = unturned && !above && OnlyMoves(localToWorld_);
    }
    worldDirty_ = false;
    return localToWorld_;
}

const glm::mat4& Transform::WorldToLocal() const {
    if (inverseDirty_) {
        worldToLocal_ = glm::inverse(LocalToWorld());
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose is only needed to keep it (copies of prefabs keep their local values).
    const glm::vec3 worldPosition = keepWorld ? GetPosition() : glm::vec3(0.0f);
    const glm::quat worldRotation = keepWorld ? GetRotation() : glm::quat();
    const glm::vec3 worldScale = keepWorld ? GetLossyScale() : glm::vec3(1.0f);
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        const glm::vec3 parentScale = parent_ ? parent_->GetLossyScale() : glm::vec3(1.0f);
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
        ApplyWorldPose(worldPosition, worldRotation);
    }
    MarkMoved(true);  // the scale in the world may be another under the new parent
    // Moved as if from above: its old ancestors' stamps say nothing of its new ones.
    movedAbove_ = scaledAbove_ = lastMoved_;
    owner_.OnParentChanged();
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

glm::vec3 Transform::GetLocalEulerAngles() const { return EulerFromQuat(localRotation_); }

void Transform::SetLocalPosition(const glm::vec3& position) {
    if (position == localPosition_) return;
    localPosition_ = position;
    MarkMoved();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    const glm::quat normalized = glm::normalize(rotation);
    // Equality is by component, so the negated quaternion counts as a move although it describes
    // the same rotation.
    if (normalized == localRotation_) return;
    localRotation_ = normalized;
    MarkMoved();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    MarkMoved(true);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

void Transform::CopyLocalPlacement(const Transform& from) {
    if (from.localPosition_ == localPosition_ && from.localRotation_ == localRotation_ &&
        from.localScale_ == localScale_)
        return;
    const bool scaled = from.localScale_ != localScale_;
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;  // normalized when it was set
    localScale_ = from.localScale_;
    MarkMoved(scaled);
}

glm::vec3 Transform::PositionUnderParent() const {
    // The last column of the parent's matrix times the local one, summed in the same order, so
    // the position is the same to the bit without composing the whole matrix.
    const glm::mat4& p = parent_->LocalToWorld();
    return glm::vec3(p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3] * 1.0f);
}

glm::quat Transform::GetRotation() const {
    glm::quat rotation = localRotation_;
    // Ancestors multiply from the left, nearest first. Their scale plays no part, so a mirrored
    // parent does not affect the result.
    for (const Transform* t = parent_; t; t = t->parent_) rotation = t->localRotation_ * rotation;
    return rotation;
}

glm::vec3 Transform::GetEulerAngles() const { return EulerFromQuat(GetRotation()); }

// A product by axis that ignores rotation: under a parent scaled (2, 1, 1), a child of scale 1
// turned 90 degrees about z still reports (2, 1, 1), though its x axis now lies along the parent's
// y.
glm::vec3 Transform::GetLossyScale() const {
    glm::vec3 scale = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) scale *= t->localScale_;
    return scale;
}

void Transform::ApplyWorldPose(const glm::vec3& position, const glm::quat& rotation) {
    if (!parent_) {
        localPosition_ = position;
        localRotation_ = glm::normalize(rotation);
        return;
    }
    localPosition_ = parent_->ToLocal(position);
    // An unturned parent's world rotation is the identity (ToLocal has just composed its matrix):
    // its inverse is known without walking up the tree.
    const glm::quat parentInverse = parent_->movesOnly_ ? kUnturnedInverse : glm::inverse(parent_->GetRotation());
    localRotation_ = glm::normalize(parentInverse * rotation);
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->GetRotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

void Transform::SetWorldPoseFromSimulation(const glm::vec3& position, const glm::quat& rotation) {
    ApplyWorldPose(position, rotation);
    // Matrices below are rebuilt on the next read, but lastMoved_ stays, so a comparison of stamps
    // sees no new move.
    Invalidate();
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = QuatFromEuler(eulerDegrees);
    // A delta on the right turns about the transform's own axes, one on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * GetRotation());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const { return ToLocal(worldPoint); }

glm::vec3 Transform::ToLocal(const glm::vec3& worldPoint) const {
    const glm::mat4& world = LocalToWorld();
    // A world matrix that only moves (a crowd's parent, under an unturned container) has the
    // negated move for its inverse: the point comes out as the full inverse puts it (a zero's
    // sign aside), without computing that.
    if (movesOnly_) return worldPoint - glm::vec3(world[3]);
    return glm::vec3(WorldToLocal() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
    // Rotation alone: position and scale are left out, so the length of the direction is kept.
    return GetRotation() * localDirection;
}

}  // namespace engine
