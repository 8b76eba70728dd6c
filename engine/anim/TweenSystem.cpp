/*
 * Takes a tween's start and end when it is started, then writes the value between them once a
 * frame until it lands, is killed or loses its bound target. Stopped records stay in the list
 * until the end of the pass, so a handle can still reach a tween that landed on starting. Tweens
 * started from within a pass wait in a second list, because growing the first would invalidate the
 * record being written.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {
namespace {

void ReadStart(TweenState& s) {
    // A float tween has no transform.
    if (s.channel == TweenChannel::Float) {
        s.from.x = s.get();
        return;
    }
    Transform& t = *s.transform;
    switch (s.channel) {
        case TweenChannel::Position: s.from = t.GetPosition(); break;
        case TweenChannel::LocalPosition: s.from = t.GetLocalPosition(); break;
        case TweenChannel::PositionAxis: s.from.x = t.GetPosition()[s.axis]; break;
        case TweenChannel::LocalPositionAxis: s.from.x = t.GetLocalPosition()[s.axis]; break;
        case TweenChannel::LocalScale: s.from = t.GetLocalScale(); break;
        case TweenChannel::Rotation: s.fromRotation = t.GetRotation(); break;
        case TweenChannel::Float: break;
    }
}

// Works from the caller's value each time, so repeated calls don't add up: from 10 with 40 given,
// the end is 50 when relative and 40 when not.
void ComputeEnd(TweenState& s) {
    if (s.channel == TweenChannel::Rotation) {
        // A relative turn adds angles before converting, so an offset of 360 degrees ends at the
        // starting orientation and shows no turn.
        const glm::vec3 euler = s.relative ? EulerFromQuat(s.fromRotation) + s.given : s.given;
        s.toRotation = QuatFromEuler(euler);
        return;
    }
    s.to = s.relative ? s.from + s.given : s.given;
}

// The eased progress last asked for: the tweens started together (a crowd's rise) ask for the
// same one, one after another.
class EaseMemo {
public:
    // Remembers a single result, so it saves work only while neighbouring tweens share both ease
    // and progress; a different one in between replaces it.
    float Of(Ease ease, float progress) {
        if (ease != ease_ || !(progress == progress_)) {
            ease_ = ease;
            progress_ = progress;
            eased_ = Evaluate(ease, progress);
        }
        return eased_;
    }

private:
    Ease ease_ = Ease::Default;
    float progress_ = std::numeric_limits<float>::quiet_NaN();  // equal to no progress
    float eased_ = 0.0f;
};

// `e`: the progress through the tween's ease.
void Write(TweenState& s, float progress, float e) {
    const bool landed = progress >= 1.0f;
    // Landing takes the end itself rather than the blend, whose rounding could miss it.
    const glm::vec3 v = landed ? s.to : glm::mix(s.from, s.to, e);
    Transform* t = s.transform;
    switch (s.channel) {
        case TweenChannel::Position: t->SetPosition(v); break;
        case TweenChannel::LocalPosition: t->SetLocalPosition(v); break;
        case TweenChannel::PositionAxis: {
            // The position is read afresh so the other two axes keep what other tweens or code
            // gave them; a MoveX and a MoveY on one transform combine.
            glm::vec3 p = t->GetPosition();
            p[s.axis] = v.x;
            t->SetPosition(p);
            break;
        }
        case TweenChannel::LocalPositionAxis: {
            glm::vec3 p = t->GetLocalPosition();
            p[s.axis] = v.x;
            t->SetLocalPosition(p);
            break;
        }
        case TweenChannel::LocalScale: t->SetLocalScale(v); break;
        case TweenChannel::Rotation:
            // slerp turns the short way round.
            t->SetRotation(landed ? s.toRotation : glm::slerp(s.fromRotation, s.toRotation, e));
            break;
        case TweenChannel::Float: s.set(v.x); break;
    }
}

// Summed frame times drift by rounding; a tween due within this lands this frame.
constexpr float kLandingSlack = 1e-5f;

bool HasDuration(const TweenState& s) { return s.duration > 0.0f; }
// A tween of 0.5 s at 0.499995 s counts as landed. Testing the duration first also keeps Animate
// from dividing by zero.
bool Landed(const TweenState& s) { return !HasDuration(s) || s.elapsed + kLandingSlack >= s.duration; }
bool TargetAlive(const TweenState& s) { return !s.bound || s.life.Alive(); }

}  // namespace

bool TweenSystem::IsRunning(const TweenState& state) { return state.running && TargetAlive(state); }

std::uint64_t TweenSystem::Start(TweenState state) {
    // Shared by all worlds, so a handle from one world can't match a tween of another; 0 is never
    // given out.
    static std::uint64_t nextId = 1;
    state.id = nextId++;
    ReadStart(state);
    ComputeEnd(state);
    if (Landed(state)) {
        Write(state, 1.0f, 1.0f);
        state.running = false;
    }
    // A setter called by Write may start a tween during the pass, while Animate holds a reference
    // into tweens_.
    auto& list = animating_ ? started_ : tweens_;
    list.push_back(std::move(state));
    return list.back().id;
}

TweenState* TweenSystem::Find(std::uint64_t id) {
    for (auto* list : {&started_, &tweens_}) {
        // Callers mostly reach the tween they just started: search from the back.
        auto found = std::find_if(list->rbegin(), list->rend(), [id](const TweenState& s) { return s.id == id; });
        if (found != list->rend()) return &*found;
    }
    return nullptr;
}

void TweenSystem::SetRelative(TweenState& state, bool relative) {
    state.relative = relative;
    ComputeEnd(state);
    // A tween without duration has landed already: it lands again on the new end.
    if (!HasDuration(state) && TargetAlive(state)) Write(state, 1.0f, 1.0f);
}

void TweenSystem::Animate(float dt) {
    animating_ = true;
    EaseMemo eases;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenState& s = tweens_[i];
        if (!IsRunning(s)) {
            // Marks a tween whose target is gone, so the removal below takes it too.
            s.running = false;
            continue;
        }
        s.elapsed += dt;
        const bool landed = Landed(s);
        // 0.2 s into a tween of 0.8 s gives a progress of 0.25, which the ease then bends.
        const float progress = landed ? 1.0f : s.elapsed / s.duration;
        Write(s, progress, eases.Of(s.ease, progress));
        if (landed) s.running = false;
    }
    animating_ = false;
    // Removal keeps the order of the rest and newcomers go behind them, which preserves the rule
    // that the later tween wins.
    std::erase_if(tweens_, [](const TweenState& s) { return !s.running; });
    for (auto& s : started_) tweens_.push_back(std::move(s));
    started_.clear();
}

}  // namespace engine
