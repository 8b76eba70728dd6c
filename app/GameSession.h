#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/GameView.h"
#include "app/autoplay/FrameStopwatch.h"
#include "engine/core/World.h"

namespace app {

class ScriptedInput;
class RunTrace;

// The game played headless: its start-up, then frames of 1/60 s on the world's own clock, with
// optional scripted touches and a trace of every frame. Engine errors are counted, so a driver
// can tell a broken asset from a lost run.
class GameSession {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60;

    GameSession(const ScriptedInput* script, RunTrace* trace) : script_(script), trace_(trace) {}
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The game's start-up and the first load of the game scene; false after printing why.
    bool Start(std::optional<std::uint32_t> seed, bool newProfile);
    // One frame of the game, with the script's touch for it; the state it leaves.
    GameView::Snapshot Frame();

    engine::World& World() { return world_; }
    // Frames run so far; the next frame's number.
    long long FrameNumber() const { return frame_; }
    int ErrorCount() const { return errors_; }

private:
    engine::World world_;
    const ScriptedInput* script_;
    RunTrace* trace_;
    FrameStopwatch stopwatch_;
    long long frame_ = 0;
    int errors_ = 0;
};

}  // namespace app
