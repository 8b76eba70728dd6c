#include "engine/anim/AnimatorClocks.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

std::uint32_t AnimatorClocks::Hold(Animator& owner, float speed, float time) {
    speeds_.push_back(speed);
    times_.push_back(time);
    owners_.push_back(&owner);
    return static_cast<std::uint32_t>(owners_.size() - 1);
}

float AnimatorClocks::Release(std::uint32_t slot) {
    const float time = times_[slot];
    const std::size_t last = owners_.size() - 1;
    if (slot != last) {
        speeds_[slot] = speeds_[last];
        times_[slot] = times_[last];
        owners_[slot] = owners_[last];
        owners_[slot]->clockSlot_ = slot;
    }
    speeds_.pop_back();
    times_.pop_back();
    owners_.pop_back();
    return time;
}

bool AnimatorClocks::MovedThisFrame() const { return movedFrame_ == world_.FrameCount(); }

void AnimatorClocks::Animate(float dt) {
    // The same product and sum an animator's own frame makes, so the times are the same to the bit.
    for (std::size_t i = 0; i < times_.size(); ++i) times_[i] += speeds_[i] * dt;
    movedFrame_ = world_.FrameCount();
}

}  // namespace engine
