#pragma once
#include <cstdint>
#include <string>

namespace app {

// One run as the autoplay reports it.
struct RunRecord {
    int level = 0;    // the level count when the run started
    int attempt = 0;  // the how-many-th run of that level
    std::string stage;
    bool won = false;
    std::int32_t humansMax = 0;  // the largest crowd of the run
    std::int32_t coins = 0;
    std::int32_t goalGates = 0;
    long long frames = 0;      // from the frame the run started to the one the result dialog opened
    std::int64_t paid = 0;     // what the collect tap paid into the profile
    std::int64_t money = 0;    // the profile's money once it was paid
    int bought = 0;            // upgrade levels gained on the home screen before the run
    long long playFrames = 0;  // from the frame the run started to the one it ended, won or lost
    float endY = 0;            // the ball's height when the run ended

    // "level=N try=K stage=S result=won|lost humans_max=H coins=C goal_gates=G frames=F paid=P
    // play_frames=E end_y=Y money=M bought=B"
    std::string Line() const;
};

}  // namespace app
