#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Transform;

// The value a tween drives.
enum class TweenChannel : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    LocalScale,
    Rotation,
    Float,
};

// One running tween. Floats and single axes use the x of the vectors.
struct TweenState {
    std::uint64_t id = 0;
    TweenChannel channel = TweenChannel::Float;
    int axis = 0;
    Ease ease = Ease::Default;
    bool relative = false;
    bool running = true;
    bool bound = false;
    float duration = 0;
    float elapsed = 0;
    Transform* transform = nullptr;
    Object::Life life;      // of the object the tween dies with, when bound
    glm::vec3 given{0.0f};  // the caller's target, or the offset when relative
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::function<float()> get;
    std::function<void(float)> set;
};

// Drives every tween of a world once a frame, after the timed sequences. Tweens write
// in the order they were started, so of two tweens on one value the later one wins.
// A tween started during a frame takes its first step in that frame, so a tween and a
// wait of the same length started together end with the tween landed.
class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World&) {}

    // Takes the start value now; a tween without duration lands before this returns.
    std::uint64_t Start(TweenState state);
    // The tween's record until the frame after it stopped; null afterwards.
    TweenState* Find(std::uint64_t id);
    // Running, and its target (when bound) still exists.
    static bool IsRunning(const TweenState& state);

    // Recomputes the end value; a tween that has already landed lands again on the new end.
    static void SetRelative(TweenState& state, bool relative);

    void Animate(float dt) override;

private:
    std::vector<TweenState> tweens_;
    std::vector<TweenState> started_;  // started while animating; joins after the pass
    bool animating_ = false;
};

}  // namespace engine
