#pragma once
#include <cstdint>
#include <vector>

namespace Vantrel::Controller {
class CalculateGateController;
}

namespace app {

// The part of the course a steering bot looks at, in world units: what lies where across the
// course, read from the stage's tagged objects and their colliders.
struct CourseSpan {
    float left = 0, right = 0;  // x
    float bottom = 0, top = 0;  // y

    float DistanceX(float x) const { return x < left ? left - x : (x > right ? x - right : 0.0f); }
};

struct CourseGate {
    CourseSpan span;
    const Vantrel::Controller::CalculateGateController* gate;
    bool passed = false;  // the player has taken it
};

// A chainsaw holds the player and kills humans, a pendulum kills humans, an end wall ends the run.
struct CourseHazard {
    CourseSpan span;
    bool stopsPlayer;
    bool killsHumans;
};

struct CourseMap {
    std::vector<CourseGate> gates;      // arithmetic gates
    std::vector<CourseHazard> hazards;  // chainsaws and pendulums still armed, end walls
    std::vector<CourseSpan> coins;      // coins not collected yet

    // The course as it is now, read into this map, which keeps its room: the bot reads it every frame.
    void Read();
};

// The crowd after an arithmetic gate, by the gate's kind.
std::int64_t CrowdAfter(const Vantrel::Controller::CalculateGateController& gate, std::int64_t crowd);

}  // namespace app
