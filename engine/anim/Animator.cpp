#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorClocks.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Animator::~Animator() {
    // A world that goes frees its objects before its systems: the clocks are still there.
    if (clockSlot_ != kAwake) clocks_->Release(clockSlot_);
}

void Animator::SetTrigger(std::string_view name) {
    if (IsTriggerSet(name)) return;
    triggers_.emplace_back(name);
    Wake();
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [name](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetSpeed(float speed) {
    speed_ = speed;
    if (clockSlot_ != kAwake) clocks_->SetSpeed(clockSlot_, speed);
}

float Animator::PlayTime() const { return clockSlot_ != kAwake ? clocks_->Time(clockSlot_) : stateTime_; }

float Animator::NormalizedTime() const { return cycleLength > 0.0f ? PlayTime() / cycleLength : 0.0f; }

void Animator::OnCreate() { currentState_ = entryState; }

void Animator::OnAfterUpdate() {
    const bool restarted = UseTriggers();
    // Woken this frame after the clocks moved its time on: that was this frame's step, unless
    // a new state started the time again.
    if (restarted || movedOnFrame_ != Time::FrameCount()) stateTime_ += speed_ * Time::Delta();
    if (triggers_.empty()) Rest();
}

// An inactive or departing animator's time stands still, as the after-update walk leaves it.
void Animator::OnDeactivate() { Wake(); }
void Animator::OnDestroyRequested() { Wake(); }

void Animator::Rest() {
    if (clockSlot_ != kAwake) return;
    if (!clocks_) clocks_ = &GetSceneObject().GetWorld().GetSystem<AnimatorClocks>();
    clockSlot_ = clocks_->Hold(*this, speed_, stateTime_);
    SetAfterUpdating(false);
}

void Animator::Wake() {
    if (clockSlot_ == kAwake) return;
    if (clocks_->MovedThisFrame()) movedOnFrame_ = Time::FrameCount();
    stateTime_ = clocks_->Release(clockSlot_);
    clockSlot_ = kAwake;
    SetAfterUpdating(true);
}

bool Animator::UseTriggers() {
    bool restarted = false;
    for (const AnimatorTransition& transition : transitions) {
        if (!IsTriggerSet(transition.trigger)) continue;
        ResetTrigger(transition.trigger);
        if (transition.state == currentState_) continue;
        currentState_ = transition.state;
        stateTime_ = 0.0f;
        restarted = true;
    }
    return restarted;
}

}  // namespace engine
