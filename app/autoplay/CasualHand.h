#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <random>

namespace app {

// A casual player's hand on the steering: it acts on what the eye saw a reaction time ago and
// lands up to a unit off the place it meant, with a new miss for every new decision.
class CasualHand {
public:
    static constexpr int REACTION_FRAMES = 15;   // 250 ms at 60 frames a second
    static constexpr float AIM_ERROR = 1.0f;     // the most a hand misses by, either way
    static constexpr float NEW_DECISION = 0.5f;  // a wish this far from the last one is a new decision

    explicit CasualHand(std::uint32_t seed) : random_(seed) {}

    // Every frame of steering, with where the player wants the player object now; returns the
    // local x the hand steers to.
    float Steer(float wanted);
    // A new grip on the screen: nothing seen before it counts.
    void Grip();

private:
    std::deque<float> seen_;
    std::optional<float> decision_;
    float miss_ = 0.0f;
    std::mt19937 random_;
};

}  // namespace app
