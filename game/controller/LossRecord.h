#pragma once
#include <cstdint>
#include <string>

namespace Vantrel::Controller {

// Why a run is lost and how far it got, for the lost result to tell the player. The run
// feeds it as it goes: the floor the ball lands on, what takes the crowd's humans, the end.
class LossRecord {
public:
    enum class Cause { None, Floor, Hazard, Gate, EndWall };

    // A new run: nothing taken yet.
    static void Begin();
    // The ball lands on an unbroken floor with `floorHP` hit points left and `crowd` humans.
    static void LandedOnFloor(std::int32_t floorHP, std::int32_t crowd);
    // Humans died to `cause`; the last cause before the end is the reason.
    static void HumansTakenBy(Cause cause);
    // The run is lost `courseShare` (0 to 1) of the way down; with humans left the end wall did it.
    static void Lost(float courseShare, bool humansLeft);

    static Cause Reason() { return reason; }
    static int ReachedPercent() { return reachedPercent; }

    // The reason and the distance in the player's language.
    static std::string ReasonText();
    static std::string ReachedText();

private:
    static inline Cause lastTaker = Cause::None;
    static inline Cause reason = Cause::None;
    static inline std::int32_t floorNeeded = 0;
    static inline std::int32_t crowdAtFloor = 0;
    static inline bool landed = false;
    static inline int reachedPercent = 0;
};

}  // namespace Vantrel::Controller
