/*
 * Switches states by named triggers and keeps their play time. The setters only edit a list;
 * OnAfterUpdate later matches it against the transitions, then advances the clock.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [name](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

float Animator::NormalizedTime() const { return cycleLength > 0.0f ? stateTime_ / cycleLength : 0.0f; }

void Animator::OnCreate() { currentState_ = entryState; }

void Animator::OnAfterUpdate() {
    UseTriggers();
    stateTime_ += speed * Time::Delta();
}

// Transitions run in list order, so several triggers can fire in one call and the last change
// wins.
void Animator::UseTriggers() {
    if (triggers_.empty()) return;  // the usual frame of a crowd's animators
    for (const AnimatorTransition& transition : transitions) {
        if (!IsTriggerSet(transition.trigger)) continue;
        ResetTrigger(transition.trigger);
        // The trigger is already spent here, but the play time runs on.
        if (transition.state == currentState_) continue;
        currentState_ = transition.state;
        stateTime_ = 0.0f;
    }
}

}  // namespace engine
