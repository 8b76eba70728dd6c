#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SharedList.h"
#include "engine/scene/Fields.h"

namespace engine {

class AnimatorClocks;

// A trigger that moves the animator, from whatever state it is in, to `state`.
struct AnimatorTransition {
    std::string trigger;
    std::string state;
};

// The state of an animated model: a current state, named triggers that switch it, and
// a play time the renderer poses the model from. Each frame, after every update, a set
// trigger with a transition is used up and the state changes; the play time advances
// by speed × frame time. A trigger without a transition stays set until it is reset.
// With no trigger waiting, an animator rests: its play time moves on, to the same bits, with
// the world's other resting animators (AnimatorClocks) in the frame's animation, just before
// the after-updates, until a trigger wakes it. (So an after-update that turns an animator off
// finds its frame's step already made.)
class Animator : public Component {
public:
    std::string entryState = "Idle";
    SharedList<AnimatorTransition> transitions;
    float cycleLength = 1.0f;  // seconds of one loop of a state at speed 1

    ~Animator() override;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Playback speed.
    float Speed() const { return speed_; }
    void SetSpeed(float speed);

    const std::string& CurrentState() const { return currentState_.empty() ? entryState : currentState_; }
    // Loops of the current state so far; the fraction is the pose within the loop.
    float NormalizedTime() const;

    static void Fields(FieldList<Animator>& f) {
        f.Add("entryState", &Animator::entryState);
        f.Add("transitions", &Animator::transitions);
        f.Add("speed", &Animator::speed_);
        f.Add("cycleLength", &Animator::cycleLength);
    }

private:
    friend class AnimatorClocks;
    static constexpr std::uint32_t kAwake = static_cast<std::uint32_t>(-1);

    void OnCreate() override;
    void OnAfterUpdate() override;
    void OnDeactivate() override;
    void OnDestroyRequested() override;
    // Whether a new state started.
    bool UseTriggers();
    // Hands the play time to the world's clocks, or takes it back.
    void Rest();
    void Wake();
    float PlayTime() const;

    float speed_ = 1.0f;
    float stateTime_ = 0.0f;
    AnimatorClocks* clocks_ = nullptr;
    std::uint32_t clockSlot_ = kAwake;  // its place in clocks_ while it rests
    long long movedOnFrame_ = -1;       // the frame whose step of the play time the clocks made
    std::vector<std::string> triggers_;
    std::string currentState_;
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
