#pragma once
#include <cstdint>

#include "app/autoplay/AutoplayChoices.h"
#include "app/autoplay/CourseMap.h"

namespace app {

// Where a sensible player would hold the player object: clear of end walls and hazards, where
// the next row of arithmetic gates leaves the biggest crowd once what the hazards on the way
// would kill is taken off, over coins when that costs nothing, and otherwise where it already is.
// An expert works out what each gate makes of the crowd; a casual player goes by the gate's
// sign and number, so x2 looks smaller than +10 and -5 worse than a halving.
class SteeringBot {
public:
    static constexpr float BOUND_X = 6.0f;          // the player object's local x stays within +-BOUND_X
    static constexpr float STEP_X = 0.25f;          // the positions tried across the course
    static constexpr float PLAYER_RADIUS = 0.6f;    // half the player object's width
    static constexpr float CLEARANCE = 0.6f;        // kept between the player object and a hazard
    static constexpr float CROWD_SPREAD = 4.0f;     // how far the crowd spreads to either side
    static constexpr float EXPOSED_HUMANS = 18.0f;  // humans close enough above the player to pass an armed hazard
    static constexpr float LOOK_AHEAD = 30.0f;      // how far below the player hazards and coins count
    static constexpr float ROW_HEIGHT = 1.0f;       // gates this close in height form one row

    struct Player {
        float x = 0;        // world x of the player object now
        float y = 0;        // world height of the player object
        float offsetX = 0;  // world x minus the steered local x
        std::int64_t crowd = 0;
    };

    // The local x to steer to.
    static float TargetLocalX(const CourseMap& course, const Player& player, Skill skill = Skill::Expert);
};

}  // namespace app
