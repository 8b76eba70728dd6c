#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SharedList.h"
#include "engine/scene/Fields.h"

namespace engine {

// A trigger that moves the animator, from whatever state it is in, to `state`.
struct AnimatorTransition {
    std::string trigger;
    std::string state;
};

// The state of an animated model: a current state, named triggers that switch it, and
// a play time the renderer poses the model from. Each frame, after every update, a set
// trigger with a transition is used up and the state changes; the play time advances
// by speed × frame time. A trigger without a transition stays set until it is reset.
class Animator : public Component {
public:
    std::string entryState = "Idle";
    SharedList<AnimatorTransition> transitions;
    float speed = 1.0f;        // playback speed
    float cycleLength = 1.0f;  // seconds of one loop of a state at speed 1

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    const std::string& CurrentState() const { return currentState_.empty() ? entryState : currentState_; }
    // Loops of the current state so far; the fraction is the pose within the loop.
    float NormalizedTime() const;

    static void Fields(FieldList<Animator>& f) {
        f.Add("entryState", &Animator::entryState);
        f.Add("transitions", &Animator::transitions);
        f.Add("speed", &Animator::speed);
        f.Add("cycleLength", &Animator::cycleLength);
    }

private:
    void OnCreate() override;
    void OnAfterUpdate() override;
    void UseTriggers();

    std::string currentState_;
    std::vector<std::string> triggers_;
    float stateTime_ = 0.0f;
};

// In asset files a transition is {"trigger": "StartRunning", "state": "Running"}.
template <>
struct FieldCodec<AnimatorTransition> {
    static bool Read(const Json& j, AnimatorTransition& out, LoadContext&, std::string& expected) {
        expected = R"(an object {"trigger": text, "state": text})";
        if (!j.is_object() || !j.contains("trigger") || !j.contains("state")) return false;
        if (!j["trigger"].is_string() || !j["state"].is_string()) return false;
        out.trigger = j["trigger"].get<std::string>();
        out.state = j["state"].get<std::string>();
        return true;
    }
    static Json Write(const AnimatorTransition& v, const SaveContext&) {
        return Json{{"trigger", v.trigger}, {"state", v.state}};
    }
    static void Clone(const AnimatorTransition& from, AnimatorTransition& to, const CloneMap&) { to = from; }
};

}  // namespace engine
