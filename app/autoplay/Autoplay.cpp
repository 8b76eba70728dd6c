#include "app/autoplay/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/GameSession.h"
#include "app/ScriptedInput.h"
#include "app/StageOverride.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/RunObserver.h"
#include "app/autoplay/RunTrace.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "game/model/Player.h"

namespace app {
namespace {

// A run that has not ended after this long is stuck, and so is a bot that starts none: two
// minutes of game time.
constexpr long long MAX_FRAMES_PER_RUN = 120 * 60;
// The same in real time: a frame that takes seconds (a crowd too big to step) must not hold
// a headless run for hours.
constexpr auto MAX_TIME_PER_RUN = std::chrono::seconds(180);

int Fail(const std::string& message) {
    std::fprintf(stderr, "gatefall: %s\n", message.c_str());
    return 1;
}

int LevelCount() {
    const auto* profile = GameView::Profile();
    return profile ? profile->LevelCount() : 0;
}

}  // namespace

int RunAutoplay(const Options& options) {
    if (options.dataDir) engine::Paths::SetDataFolder(*options.dataDir);
    if (std::string error; options.stage && !StageOverride::Apply(*options.stage, error)) return Fail(error);
    std::optional<ScriptedInput> script;
    if (options.input) {
        auto load = ScriptedInput::Load(*options.input);
        if (!load) return Fail(load.error);
        script = std::move(load.script);
    }
    RunTrace trace;
    if (options.trace && !trace.Open(*options.trace)) return Fail(trace.Error());

    GameSession session(script ? &*script : nullptr, options.trace ? &trace : nullptr);
    if (!session.Start(options.seed, options.newProfile)) return 1;
    auto* profile = GameView::Profile();
    if (!profile) return Fail("the game scene has no player profile");
    // Before the first frame, so the first scene start already plays the raised level.
    if (profile->LevelCount() < options.firstLevel) profile->SetLevelCount(options.firstLevel);

    std::optional<AutoplayBot> bot;
    if (!script) bot.emplace(session.World().GetSystem<engine::InputState>(), options);
    RunObserver observer;
    GameView::Snapshot state = GameView::Take(GameView::Detail::Run);
    // The last frame a run started or ended: the bot keeps runs coming, a run always ends.
    long long lastProgress = 0;
    auto lastProgressTime = std::chrono::steady_clock::now();
    bool done = bot && LevelCount() > options.lastLevel;
    while (!done) {
        if (bot) bot->BeforeFrame(state);
        state = session.Frame();
        const long long frame = session.FrameNumber() - 1;
        const bool wasInRun = observer.InRun();
        observer.Observe(frame, state);
        const auto now = std::chrono::steady_clock::now();
        if (observer.InRun() != wasInRun) {
            lastProgress = frame;
            lastProgressTime = now;
        }
        for (const RunRecord& run : observer.TakeCompleted()) {
            std::printf("%s\n", run.Line().c_str());
            std::fflush(stdout);
            lastProgress = frame;
            lastProgressTime = now;
            done = done || (bot && bot->IsDone(run));
        }
        if (script && frame >= script->LastFrame() && !observer.InRun()) done = true;
        if (!done && (bot || observer.InRun()) && frame - lastProgress > MAX_FRAMES_PER_RUN)
            return Fail("level " + std::to_string(LevelCount()) + ": no run started or ended within " +
                        std::to_string(MAX_FRAMES_PER_RUN) + " frames");
        if (!trace.Ok()) return Fail(trace.Error());
        if (!done && now - lastProgressTime > MAX_TIME_PER_RUN)
            return Fail("level " + std::to_string(LevelCount()) + ": no run started or ended within " +
                        std::to_string(MAX_TIME_PER_RUN.count()) + " s");
    }
    if (const auto unpaid = observer.Unpaid()) std::printf("%s\n", unpaid->Line().c_str());
    if (!trace.Close()) return Fail(trace.Error());
    if (session.ErrorCount() > 0)
        return Fail(std::to_string(session.ErrorCount()) + " error(s) were logged while playing");
    return 0;
}

}  // namespace app
