#pragma once
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/anim/Ease.h"

namespace engine {

class Object;
class Transform;

// A handle to a tween of the current world. A tween takes its start value when it is
// made, runs with the frame clock and lands exactly on its end value; without duration
// it lands before the call returns. A transform's tween dies with its object.
//   Tween::MoveLocalY(label, 40, 0.8f).SetRelative();
//   Tween::Float([&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, 0, 0.8f).BindTo(g);
class Tween {
public:
    static Tween Move(Transform& transform, const glm::vec3& target, float duration);
    static Tween MoveLocal(Transform& transform, const glm::vec3& target, float duration);
    // One axis of the world position.
    static Tween MoveX(Transform& transform, float target, float duration);
    static Tween MoveY(Transform& transform, float target, float duration);
    static Tween MoveZ(Transform& transform, float target, float duration);
    // One axis of the local position.
    static Tween MoveLocalX(Transform& transform, float target, float duration);
    static Tween MoveLocalY(Transform& transform, float target, float duration);
    static Tween MoveLocalZ(Transform& transform, float target, float duration);
    static Tween Scale(Transform& transform, const glm::vec3& target, float duration);
    // The world rotation to Euler angles in degrees, turning the short way round.
    static Tween Rotate(Transform& transform, const glm::vec3& eulerTarget, float duration);
    // Any float through a getter and a setter; BindTo ties it to the object that owns the value.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float target, float duration);

    // The target becomes an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetEase(Ease ease);
    // The tween ends, unapplied from then on, when `target` is destroyed.
    Tween& BindTo(const Object& target);
    // Stops the tween where it is.
    void Kill();
    // Still moving towards its end (false once landed, killed or its target gone).
    bool IsActive() const;

private:
    explicit Tween(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

}  // namespace engine
