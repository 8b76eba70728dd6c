#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;
class World;

// The play times of the animators that rest: those with no trigger waiting, whose frame is only
// their play time moving on by speed × frame time. They are kept side by side and moved on in
// one pass with the frame's animation, so a crowd's animators cost the frame a few cache lines
// instead of a visit to each. An animator takes its time back when anything may change it.
class AnimatorClocks : public WorldSystem {
public:
    explicit AnimatorClocks(World& world) : world_(world) {}

    // Holds `owner`'s play time from now on; the slot it is at.
    std::uint32_t Hold(Animator& owner, float speed, float time);
    // Gives the time back and frees the slot (another animator may move into it).
    float Release(std::uint32_t slot);
    float Time(std::uint32_t slot) const { return times_[slot]; }
    void SetSpeed(std::uint32_t slot, float speed) { speeds_[slot] = speed; }
    // Whether this frame's pass has already moved the times on.
    bool MovedThisFrame() const;

    void Animate(float dt) override;

private:
    World& world_;
    std::vector<float> speeds_;
    std::vector<float> times_;
    std::vector<Animator*> owners_;  // told their new slot when one moves
    long long movedFrame_ = -1;
};

}  // namespace engine
