/*
 * Plays the game headless, one frame at a time. Start sends engine log lines to stderr and loads
 * the scene; each Frame then feeds in the scripted touch, advances the world and reads back the
 * state. Start must succeed before the first Frame.
 */
#include "app/GameSession.h"

#include <cstdio>

#include "app/GameStartup.h"
#include "app/ScriptedInput.h"
#include "app/autoplay/RunTrace.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoading.h"

namespace app {

// The sink captures this, so it is removed before the members go.
GameSession::~GameSession() { engine::Log::SetSink(nullptr); }

bool GameSession::Start(std::optional<std::uint32_t> seed, bool newProfile) {
    engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Error) ++errors_;
        // Indexed by the level's integer value, so the order must follow engine::Log::Level.
        static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
        std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
    });
    if (StartUpGame(seed, newProfile) != StartUp::Ready) return false;
    if (!engine::LoadSceneNow(world_, "MainScene")) {
        std::fputs("gatefall: the scene \"MainScene\" could not be loaded\n", stderr);
        return false;
    }
    return true;
}

GameView::Snapshot GameSession::Frame() {
    if (script_) script_->Apply(frame_, world_.GetSystem<engine::InputState>());
    stopwatch_.Lap();
    world_.Frame(FRAME_SECONDS);
    const double frameMs = stopwatch_.Lap();
    GameView::Snapshot state = GameView::Take(trace_ ? GameView::Detail::Picture : GameView::Detail::Run);
    if (trace_) trace_->Write(frame_, state, frameMs);
    ++frame_;
    return state;
}

}  // namespace app
