#pragma once
#include <glm/glm.hpp>

#include "app/GameView.h"
#include "app/Options.h"
#include "app/autoplay/CasualHand.h"
#include "app/autoplay/CourseMap.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/RunRecord.h"

namespace app {

// Plays the game with one finger as a player would: on the home screen it buys the chosen
// upgrade while the money lasts, then taps to start; during the run it holds the finger down
// and drags the player object toward where the steering bot wants it; on the result dialog it
// taps the chosen collect button. A casual bot steers through a casual player's hand.
class AutoplayBot {
public:
    static constexpr int FRAMES_BETWEEN_TAPS = 3;  // a tap's press and release, and a frame for the game to answer
    static constexpr int FRAMES_BETWEEN_COLLECT_TAPS = 30;  // a result tap is tried again when nothing came of it

    // Plays as the options ask: what to collect and buy, how well, seeded by --seed.
    AutoplayBot(engine::InputState& input, const Options& options);

    // Before every frame, with the state the last frame left.
    void BeforeFrame(const GameView::Snapshot& state);

    // The bot has played enough once this run is booked: the last level is won, or a level
    // lost every run it was given.
    bool IsDone(const RunRecord& run) const;

private:
    void Steer();
    void OnHomeScreen();
    void OnResult();
    void TapAndWait(glm::vec2 position, int frames);

    Finger finger_;
    CollectChoice collect_;
    UpgradeChoice buy_;
    Skill skill_;
    int lastLevel_;
    int triesPerLevel_;
    CasualHand hand_;
    int waitFrames_ = 0;
    glm::vec2 steeringOrigin_{0.0f};
    float steeringStartX_ = 0.0f;
    CourseMap course_;  // read again every frame of steering
};

}  // namespace app
