// The cost of drawing a frame. BM_RenderCrowdInView/N: a frame of level 13 in play with a crowd
// of N that the game added through its own gates' path (the cap, the reserve, the rise), all of
// it in view, against BM_RenderCourse, the same course and camera without the crowd; wall time
// and the CPU time of every thread of the process (the driver's too), the instances drawn as a
// counter. BM_RenderFrame: a close-up of a gate floor with a crowd in front of it.
// BM_RenderCulledColumn: a crowd stacked in a column far above the view, which culling leaves
// out. Runs in a hidden window on $DISPLAY, or in SDL's offscreen driver without one.
#if defined(GATEFALL_HAS_WINDOW)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <time.h>

#include "bench/BenchTempDir.h"
#include "bench/GameScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/gl/SceneCollector.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/ShaftWalls.h"
#include "engine/services/Services.h"
#include "engine/ui/RichText.h"
#include "game/GameComponents.h"
#include "game/controller/CalculateGateController.h"
#include "game/controller/Crowd.h"
#include "game/controller/PlayerController.h"
#include "game/manager/MoneyManager.h"
#include "game/util/AppUtil.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/PrefsSettings.h"

namespace {

engine::MaterialRef Colored(glm::vec4 color) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    return material;
}

engine::SceneObject& AddMesh(engine::World& world, const char* mesh, glm::vec3 position, glm::vec4 color) {
    engine::SceneObject& object = world.CreateObject(mesh);
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = Colored(color);
    return object;
}

// A human as the game draws it: running from its first frame, with a blob shadow.
void AddRunner(engine::World& world, glm::vec3 position, glm::vec4 shirt) {
    engine::SceneObject& human = AddMesh(world, "Human", position, shirt);
    human.GetComponent<engine::MeshRenderer>()->blobShadowSize = 1.7f;
    auto& animator = human.AddComponent<engine::Animator>();
    animator.transitions = {{"StartRunning", "Running"}};
    animator.SetTrigger("StartRunning");
}

// A stretch of course: a camera, a light, a gate floor with its label, coins, and the crowd.
void BuildCourse(engine::World& world, int humans) {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0, 4, -22});
    camera.GetTransform().SetEulerAngles({12, 0, 0});
    world.CreateObject("Light").AddComponent<engine::Light>().GetTransform().SetEulerAngles({50, -30, 0});

    AddMesh(world, "GateFloor", {0, -6, 0}, {0.95f, 0.35f, 0.3f, 1});
    engine::SceneObject& label = world.CreateObject("HpText");
    label.GetTransform().SetPosition({0, -6, -1.8f});
    label.AddComponent<engine::RichText>().text = "250";
    for (int i = 0; i < 5; ++i) AddMesh(world, "Coin", {-4.0f + 2.0f * i, 6, 0}, {1, 1, 1, 1});
    const std::array<glm::vec4, 4> shirts = {
        {{0.2f, 0.5f, 1, 1}, {1, 0.4f, 0.3f, 1}, {0.3f, 0.8f, 0.4f, 1}, {1, 0.8f, 0.2f, 1}}};
    for (int i = 0; i < humans; ++i)
        AddRunner(world, {(i % 40) * 0.35f - 7, (i / 40) * 0.45f - 4, (i % 7) * 0.2f},
                  shirts[static_cast<std::size_t>(i) % 4]);
}

constexpr int kWarmUpFrames = 5;

std::unique_ptr<engine::SdlWindow> OpenWindow(std::string& error) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return engine::SdlWindow::Open({"Gatefall", {540, 960}, true}, error);
}

// The CPU time of the calling thread, in milliseconds.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Draws the world, one finished frame at a time, as the game presents them. `drawing_thread_ms`
// is the CPU time a frame takes on the thread that draws: a renderer on the CPU shades vertices,
// sets up and sorts triangles there before its other threads fill the pixels.
void DrawFrames(benchmark::State& state, engine::SdlWindow& desktop, engine::World& world) {
    // The first frames build the shaders' machine code, the labels' textures and the buffers.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        desktop.Draw(world);
        glFinish();
    }
    const double start = ThreadMilliseconds();
    for (auto _ : state) {
        desktop.Draw(world);
        glFinish();
    }
    state.counters["drawing_thread_ms"] =
        benchmark::Counter(ThreadMilliseconds() - start, benchmark::Counter::kAvgIterations);
    const engine::RenderStats& stats = desktop.GetRenderer().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = static_cast<double>(stats.instances);
    state.counters["crowd_drawn"] = static_cast<double>(stats.crowd);
}

// Draws the world that `build` lays out.
void DrawBuilt(benchmark::State& state, void (*build)(engine::World&, int)) {
    std::string error;
    auto desktop = OpenWindow(error);
    if (!desktop) return state.SkipWithError(("no window to draw in: " + error).c_str());
    engine::World world;
    build(world, static_cast<int>(state.range(0)));
    world.Frame(1.0f / 60);
    DrawFrames(state, *desktop, world);
}

void BM_RenderFrame(benchmark::State& state) { DrawBuilt(state, BuildCourse); }
BENCHMARK(BM_RenderFrame)->Arg(100)->Arg(1000)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The camera 4 above and 36 behind the ball, pitched down 20 degrees, the shaft's walls, gate
// floors and coins below, and the crowd in a column 0.85 up per human above the ball (shifted
// sideways by up to 4): all but the first few dozen are above the view, so this measures what
// culling saves, not a crowd in view.
void BuildCulledColumn(engine::World& world, int humans) {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().fieldOfView = 55;
    camera.GetTransform().SetPosition({0, 4, -36});
    camera.GetTransform().SetEulerAngles({20, 0, 0});
    world.CreateObject("Light").AddComponent<engine::Light>().GetTransform().SetEulerAngles({50, -30, 0});
    engine::SceneObject& walls = world.CreateObject("ShaftWalls");
    walls.GetTransform().SetPosition({0, 0, -2.5f});
    walls.AddComponent<engine::ShaftWalls>();
    AddMesh(world, "Sphere", {0, 0, 0}, {1, 1, 1, 1}).GetComponent<engine::MeshRenderer>()->blobShadowSize = 1.0f;
    for (int k = 1; k <= 4; ++k) {
        engine::SceneObject& floor = AddMesh(world, "GateFloor", {0, -12.0f * k, 0}, {0.95f, 0.35f, 0.3f, 1});
        floor.GetComponent<engine::MeshRenderer>()->receiveShadows = true;
        for (int i = 0; i < 5; ++i) AddMesh(world, "Coin", {-4.0f + 2.0f * i, -12.0f * k + 6, 0}, {1, 1, 1, 1});
    }
    for (int i = 0; i < humans; ++i) {
        const float shift = static_cast<float>((i * 37) % 81) / 10.0f - 4.0f;
        AddRunner(world, {shift, 0.85f * static_cast<float>(i), 0}, {0.2f, 0.5f, 1, 1});
    }
}

void BM_RenderCulledColumn(benchmark::State& state) { DrawBuilt(state, BuildCulledColumn); }
BENCHMARK(BM_RenderCulledColumn)
    ->Arg(100)
    ->Arg(5000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

constexpr int kCrowdLevel = 13;
constexpr float kFrameSeconds = 1.0f / 60;
// Long enough for added humans to finish rising into the band above the ball.
constexpr int kRiseFrames = static_cast<int>(Vantrel::Controller::Crowd::ADDED_HUMAN_RISE_TIME / kFrameSeconds) + 6;
constexpr int kMaxFramesToTheGate = 600;

// Level 13 in play, its profile in a fresh folder: the first gate on the ball's path adds what
// makes the crowd `crowd`, as a gate adds humans (the living cap, the reserve, the rise), and
// the crowd is given the time to rise round the ball.
class GameInPlay {
public:
    explicit GameInPlay(int crowd) {
        using namespace Vantrel::Controller;
        world_ = bench::StartGameScene(dir_.Path(), kCrowdLevel, kFrameSeconds);
        if (!world_) return;
        CalculateGateController* gate = FirstGateBelowTheBall();
        if (!gate) return;
        gate->AdditionGateNumber = crowd - Crowd::Count();
        for (const auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            world_->GetSystem<engine::InputState>().Script(phase, {540, 1100});
            world_->Frame(kFrameSeconds);
        }
        for (int i = 0; i < kMaxFramesToTheGate && Crowd::Count() < crowd; ++i) world_->Frame(kFrameSeconds);
        // The course may take a few of them while they rise, as it would in play.
        ready_ = Crowd::Count() >= crowd;
        for (int i = 0; i < kRiseFrames; ++i) world_->Frame(kFrameSeconds);
    }
    ~GameInPlay() {
        world_.reset();
        engine::Preferences::Install(engine::Preferences::Open(""));
    }

    bool Ready() const { return ready_; }
    engine::World& World() { return *world_; }

private:
    Vantrel::Controller::CalculateGateController* FirstGateBelowTheBall() {
        Vantrel::Controller::CalculateGateController* first = nullptr;
        for (auto* gate : world_->FindObjectsOfType<Vantrel::Controller::CalculateGateController>()) {
            const glm::vec3 at = gate->GetTransform().GetPosition();
            if (std::abs(at.x) < 1.0f && (!first || at.y > first->GetTransform().GetPosition().y)) first = gate;
        }
        return first;
    }

    bench::BenchTempDir dir_;
    std::unique_ptr<engine::World> world_;
    bool ready_ = false;
};

// Draws level 13 in play with a crowd of `crowd`; without `crowdShown`, the same frame with the
// crowd's objects put away, so the course and the camera stay as the crowd left them.
void DrawInPlay(benchmark::State& state, int crowd, bool crowdShown) {
    std::string error;
    auto desktop = OpenWindow(error);
    if (!desktop) return state.SkipWithError(("no window to draw in: " + error).c_str());
    GameInPlay game(crowd);
    if (!game.Ready()) return state.SkipWithError("the run did not reach its crowd");
    const auto humans = game.World().FindObjectsWithTag("FallHuman");
    if (!crowdShown)
        for (engine::SceneObject* human : humans) human->SetActive(false);
    DrawFrames(state, *desktop, game.World());
    state.counters["humans"] = crowdShown ? static_cast<double>(humans.size()) : 0.0;
}

void BM_RenderCrowdInView(benchmark::State& state) { DrawInPlay(state, static_cast<int>(state.range(0)), true); }
BENCHMARK(BM_RenderCrowdInView)
    ->Arg(100)
    ->Arg(1000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RenderCourse(benchmark::State& state) { DrawInPlay(state, 1000, false); }
BENCHMARK(BM_RenderCourse)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The gathering alone, without OpenGL: walking the world into batches.
void BM_BuildFrame(benchmark::State& state) {
    engine::World world;
    BuildCourse(world, static_cast<int>(state.range(0)));
    world.Frame(1.0f / 60);
    engine::SceneCollector collector;
    engine::SceneFrame frame;
    for (auto _ : state) {
        collector.Collect(world, {540, 960}, frame);
        benchmark::DoNotOptimize(frame.batches.InstanceCount() + frame.crowd.Count());
    }
    state.counters["batches"] = static_cast<double>(frame.batches.BatchCount());
}
BENCHMARK(BM_BuildFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
