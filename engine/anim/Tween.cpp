/*
 * Builds tween records and hands them to the current world's TweenSystem, keeping only the id in
 * the handle. Each later call on a handle looks the record up again by that id, because records
 * move as the system's lists grow and shrink. A handle whose record is gone, or that is used
 * without a world, therefore does nothing, and chained calls stay valid. Starting a tween, unlike
 * using a handle, needs a current world.
 */
#include "engine/anim/Tween.h"

#include <utility>

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Null when there is no world, no tween system or no such record. The pointer holds only until the
// next tween starts or the next animation pass, so use it at once and don't store it.
TweenState* FindState(std::uint64_t id) {
    World* world = World::CurrentOrNull();
    TweenSystem* system = world ? world->FindSystem<TweenSystem>() : nullptr;
    return system ? system->Find(id) : nullptr;
}

std::uint64_t StartOn(Transform& transform, TweenChannel channel, const glm::vec3& target, float duration,
                      int axis = 0) {
    TweenState state;
    state.channel = channel;
    state.axis = axis;
    state.transform = &transform;
    state.given = target;
    state.duration = duration;
    state.bound = true;
    // The record holds a plain pointer to the transform; this life is what the system checks
    // before each animated write, so the pointer is not followed once the object is gone.
    state.life = transform.GetSceneObject().GetLife();
    return World::Current().GetSystem<TweenSystem>().Start(std::move(state));
}

}  // namespace

Tween Tween::Move(Transform& transform, const glm::vec3& target, float duration) {
    return Tween(StartOn(transform, TweenChannel::Position, target, duration));
}

Tween Tween::MoveLocal(Transform& transform, const glm::vec3& target, float duration) {
    return Tween(StartOn(transform, TweenChannel::LocalPosition, target, duration));
}

Tween Tween::MoveX(Transform& transform, float target, float duration) {
    // The target fills all three components because single-axis channels read x whichever axis
    // they drive; the last argument picks the axis.
    return Tween(StartOn(transform, TweenChannel::PositionAxis, glm::vec3(target), duration, 0));
}

Tween Tween::MoveY(Transform& transform, float target, float duration) {
    return Tween(StartOn(transform, TweenChannel::PositionAxis, glm::vec3(target), duration, 1));
}

Tween Tween::MoveZ(Transform& transform, float target, float duration) {
    return Tween(StartOn(transform, TweenChannel::PositionAxis, glm::vec3(target), duration, 2));
}

Tween Tween::MoveLocalX(Transform& transform, float target, float duration) {
    return Tween(StartOn(transform, TweenChannel::LocalPositionAxis, glm::vec3(target), duration, 0));
}

Tween Tween::MoveLocalY(Transform& transform, float target, float duration) {
    return Tween(StartOn(transform, TweenChannel::LocalPositionAxis, glm::vec3(target), duration, 1));
}

Tween Tween::MoveLocalZ(Transform& transform, float target, float duration) {
    return Tween(StartOn(transform, TweenChannel::LocalPositionAxis, glm::vec3(target), duration, 2));
}

Tween Tween::Scale(Transform& transform, const glm::vec3& target, float duration) {
    return Tween(StartOn(transform, TweenChannel::LocalScale, target, duration));
}

Tween Tween::Rotate(Transform& transform, const glm::vec3& eulerTarget, float duration) {
    return Tween(StartOn(transform, TweenChannel::Rotation, eulerTarget, duration));
}

Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float target, float duration) {
    if (!getter || !setter) {
        Log::Error("Tween::Float: a getter and a setter are needed; no tween started");
        // Ids are handed out from 1, so a handle with 0 finds no record and calls chained on it do
        // nothing.
        return Tween(0);
    }
    TweenState state;
    state.channel = TweenChannel::Float;
    state.get = std::move(getter);
    state.set = std::move(setter);
    state.given = glm::vec3(target);
    state.duration = duration;
    return Tween(World::Current().GetSystem<TweenSystem>().Start(std::move(state)));
}

Tween& Tween::SetRelative(bool relative) {
    // The end is worked out again from the start value already recorded, not from where the value
    // is now.
    if (TweenState* state = FindState(id_)) TweenSystem::SetRelative(*state, relative);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // Takes effect at the next animation pass; a tween already under way jumps to the new curve's
    // value for its progress.
    if (TweenState* state = FindState(id_)) state->ease = ease;
    return *this;
}

Tween& Tween::BindTo(const Object& target) {
    if (TweenState* state = FindState(id_)) {
        state->bound = true;
        state->life = target.GetLife();
    }
    return *this;
}

void Tween::Kill() {
    // Only marks the record: the value stays where it was last written, and the next animation
    // pass removes the record.
    if (TweenState* state = FindState(id_)) state->running = false;
}

bool Tween::IsActive() const {
    // A stopped tween's record can still be found until the next pass, so finding one is not
    // enough.
    const TweenState* state = FindState(id_);
    return state && TweenSystem::IsRunning(*state);
}

}  // namespace engine
