// The run at full size, on a real stage with its gates, floors and hazards, in frames of 1/60 s,
// with the crowd added by an addition gate at the ball (the game's own path: the living cap, the
// reserve and the rise all apply). BM_RunFrame: one frame of stage 13's run with a crowd of N.
// BM_LevelSimCrowd: the same run for up to 20 s of game time, with its cost per human per physics
// step. BM_GateBurst: a crowd of 500 passing a x10 gate and the second after it, against one raw
// SQLite commit per human created and the 16.7 ms of a frame at 60 per second. BM_LevelSim:
// stage 1 played from the first touch to the result dialog, game time against wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTempDir.h"
#include "bench/GameScene.h"
#include "bench/RawSqliteCommit.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoading.h"
#include "engine/services/Services.h"
#include "game/GameComponents.h"
#include "game/controller/CalculateGateController.h"
#include "game/controller/PlayerController.h"
#include "game/manager/DialogManager.h"
#include "game/manager/MoneyManager.h"
#include "game/manager/PlayerDataManager.h"
#include "game/model/Player.h"
#include "game/util/AppUtil.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/PrefsSettings.h"

namespace {

using Clock = std::chrono::steady_clock;
using Vantrel::Controller::PlayerController;

constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60;
constexpr int CROWD_STAGE = 13;  // the longest course, with every kind of gate and hazard
constexpr double RUN_SECONDS = 20;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The game scene with its profile in a preference file of a fresh folder, at `level`.
class BenchGame {
public:
    explicit BenchGame(int level) {
        world_ = bench::StartGameScene(dir_.Path(), level, FRAME_SECONDS);
        loaded_ = world_ != nullptr;
    }
    ~BenchGame() {
        world_.reset();
        engine::Preferences::Install(engine::Preferences::Open(""));
    }

    bool Loaded() const { return loaded_; }
    engine::World& World() { return *world_; }
    PlayerController& Player() { return *world_->FindObjectOfType<PlayerController>(); }
    Vantrel::Model::Player& Profile() { return *Vantrel::Manager::PlayerDataManager::Instance()->Player(); }

    void Frame(float dt = FRAME_SECONDS) { world_->Frame(dt); }
    void Touch(engine::TouchPhase phase, glm::vec2 position) {
        world_->GetSystem<engine::InputState>().Script(phase, position);
        Frame();
    }
    // A tap on the home screen: the run starts when it ends.
    void StartRun() {
        Touch(engine::TouchPhase::Began, {540, 1100});
        Touch(engine::TouchPhase::Ended, {540, 1100});
    }
    // The course goes, so the run falls on without end.
    void ClearCourse() {
        engine::Destroy(Player().currentStage);
        Frame();
    }
    // A crowd of `humans` in all, added as a gate adds it: an addition gate just below the ball
    // for the difference. False when the ball did not pass it within a second.
    bool AddCrowdByGate(int humans) {
        const int missing = humans - Profile().CurrentOwnDiskCount();
        if (missing <= 0) return true;
        engine::SceneObject* gate = engine::Instantiate("Prefabs/Course/CalculateGate");
        if (!gate) return false;
        gate->GetComponent<Vantrel::Controller::CalculateGateController>()->AdditionGateNumber = missing;
        const glm::vec3 ball = Player().ball->GetTransform().GetPosition();
        gate->GetTransform().SetPosition({ball.x, ball.y - 2.0f, 0.0f});
        for (int i = 0; i < 60 && Profile().CurrentOwnDiskCount() < humans; ++i) Frame();
        return Profile().CurrentOwnDiskCount() >= humans;
    }
    // A run of the level's stage with a crowd of `humans` on its way down.
    bool StartCrowdRun(int humans) {
        if (!loaded_) return false;
        StartRun();
        return AddCrowdByGate(humans);
    }
    bool Playing() const { return AppUtil::IS_PLAYING; }
    // Bodies stepped so far, summed over the physics steps.
    std::uint64_t SteppedBodies() { return world_->GetSystem<engine::PhysicsWorld>().SteppedBodies(); }

private:
    bench::BenchTempDir dir_;
    std::unique_ptr<engine::World> world_;
    bool loaded_ = false;
};

// One frame of stage 13's run with a crowd of N, at 60 frames per second: a physics step in five
// frames of six. When the run ends a new one starts, off the clock.
void BM_RunFrame(benchmark::State& state) {
    const int humans = static_cast<int>(state.range(0));
    auto game = std::make_unique<BenchGame>(CROWD_STAGE);
    if (!game->StartCrowdRun(humans)) return state.SkipWithError("the crowd did not join the run");
    std::uint64_t bodies = 0, frames = 0;
    for (auto _ : state) {
        if (!game->Playing()) {
            state.PauseTiming();
            game.reset();
            game = std::make_unique<BenchGame>(CROWD_STAGE);
            if (!game->StartCrowdRun(humans)) return state.SkipWithError("the crowd did not join the run");
            state.ResumeTiming();
        }
        const std::uint64_t before = game->SteppedBodies();
        game->Frame();
        bodies += game->SteppedBodies() - before;
        ++frames;
    }
    state.counters["bodies_per_frame"] = static_cast<double>(bodies) / static_cast<double>(frames);
}
BENCHMARK(BM_RunFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A crowd of 500 through a x10 gate: the frame of the contact, with the humans it creates (up to
// the living cap; the rest of its 4,500 go to the reserve) and every change of the count saved,
// and the 60 frames after it, while the new humans rise into their band. The counters take
// medians over the iterations; the raw commits are measured in turn with the game, so that a
// busy machine shifts both alike.
void BM_GateBurst(benchmark::State& state) {
    constexpr int CROWD = 500, FACTOR = 10, RAW_COMMITS = 1000, FRAMES_AFTER = 60;
    bench::BenchTempDir rawDir;
    bench::RawSqliteCommit raw(rawDir.Path() / "raw.sqlite3");
    if (!raw.Ok()) return state.SkipWithError(raw.Error());

    std::vector<double> contacts, bursts, commits, created;
    for (auto _ : state) {
        commits.push_back(raw.SecondsPerCommit(RAW_COMMITS));
        BenchGame game(1);
        if (!game.Loaded()) return state.SkipWithError("the game scene did not load");
        game.StartRun();
        game.ClearCourse();
        if (!game.AddCrowdByGate(CROWD)) return state.SkipWithError("the crowd did not join the run");
        for (int i = 0; i < 30; ++i) game.Frame();
        const std::size_t humansBefore = game.World().FindObjectsWithTag("FallHuman").size();
        engine::SceneObject* gate = engine::Instantiate("Prefabs/Course/CalculateGate");
        auto* arithmetic = gate->GetComponent<Vantrel::Controller::CalculateGateController>();
        arithmetic->MultiplicationGateNumber = FACTOR;
        arithmetic->AdditionGateNumber = 0;
        const glm::vec3 ball = game.Player().ball->GetTransform().GetPosition();
        gate->GetTransform().SetPosition({ball.x, ball.y - 2.0f, 0.0f});
        double contact = 0;
        for (int i = 0; i < 60 && game.Profile().CurrentOwnDiskCount() < CROWD * FACTOR; ++i) {
            const auto start = Clock::now();
            game.Frame();
            contact = Seconds(Clock::now() - start);
        }
        if (game.Profile().CurrentOwnDiskCount() != CROWD * FACTOR)
            return state.SkipWithError("the gate was not passed");
        created.push_back(static_cast<double>(game.World().FindObjectsWithTag("FallHuman").size() - humansBefore));
        const auto after = Clock::now();
        for (int i = 0; i < FRAMES_AFTER; ++i) game.Frame();
        const double burst = contact + Seconds(Clock::now() - after);
        state.SetIterationTime(burst);
        contacts.push_back(contact);
        bursts.push_back(burst);
    }
    const double contact = Median(contacts), commit = Median(commits);
    state.counters["contact_budgets"] = contact / FRAME_BUDGET_SECONDS;
    state.counters["burst_x_realtime"] = (FRAMES_AFTER + 1) * FRAME_BUDGET_SECONDS / Median(bursts);
    state.counters["created"] = Median(created);
    state.counters["per_created_vs_commit"] = contact / Median(created) / commit;
    state.counters["commit_us"] = commit * 1e6;
}
BENCHMARK(BM_GateBurst)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// Stage 13's run with a crowd of N, frame after frame at 60 per second, for up to 20 s of game
// time or until the run ends. Counters: x_realtime (game time against wall time), and
// ns_per_human_step, the wall time of the whole frames divided by the bodies the physics steps
// moved in them (the crowd and the ball).
void BM_LevelSimCrowd(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0, bodySteps = 0;
    for (auto _ : state) {
        BenchGame game(CROWD_STAGE);
        if (!game.StartCrowdRun(static_cast<int>(state.range(0))))
            return state.SkipWithError("the crowd did not join the run");
        const double startTime = game.World().GameTime();
        const std::uint64_t startBodies = game.SteppedBodies();
        const auto start = Clock::now();
        while (game.Playing() && game.World().GameTime() - startTime < RUN_SECONDS) game.Frame();
        const double wall = Seconds(Clock::now() - start);
        state.SetIterationTime(wall);
        gameSeconds += game.World().GameTime() - startTime;
        wallSeconds += wall;
        bodySteps += static_cast<double>(game.SteppedBodies() - startBodies);
    }
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
    state.counters["ns_per_human_step"] = wallSeconds * 1e9 / bodySteps;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelSimCrowd)->Arg(1000)->Arg(5000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Stage 1 from the first touch to the result dialog: a tap starts the run, then a finger drags
// the player object over the left lane and stays there.
void BM_LevelSim(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        BenchGame game(1);
        if (!game.Loaded()) return state.SkipWithError("the game scene did not load");
        auto* dialogs = Vantrel::Manager::DialogManager::Instance();
        const double startTime = game.World().GameTime();
        const auto start = Clock::now();
        game.StartRun();
        game.Touch(engine::TouchPhase::Began, {540, 960});
        game.Touch(engine::TouchPhase::Moved, {460, 960});
        for (int i = 0; i < 60 * 60 && !dialogs->isCurrentDialogId(Vantrel::Manager::DialogId::ResultDialog); ++i)
            game.Frame();
        const double wall = Seconds(Clock::now() - start);
        if (!dialogs->isCurrentDialogId(Vantrel::Manager::DialogId::ResultDialog))
            return state.SkipWithError("stage 1 did not come to its result");
        state.SetIterationTime(wall);
        gameSeconds += game.World().GameTime() - startTime;
        wallSeconds += wall;
    }
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelSim)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
