// The cost of drawing a frame of the crowd: the renderer gathers the world's meshes into
// instanced batches and submits them, so the draw calls stay the same however many humans
// fall. Runs in a hidden window on $DISPLAY, or in SDL's offscreen driver without one.
#if defined(GATEFALL_HAS_WINDOW)
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/gl/SceneCollector.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ShaftWalls.h"
#include "engine/ui/RichText.h"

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
    const std::array<glm::vec4, 4> shirts = {{{0.2f, 0.5f, 1, 1}, {1, 0.4f, 0.3f, 1}, {0.3f, 0.8f, 0.4f, 1}, {1, 0.8f, 0.2f, 1}}};
    for (int i = 0; i < humans; ++i)
        AddRunner(world, {(i % 40) * 0.35f - 7, (i / 40) * 0.45f - 4, (i % 7) * 0.2f}, shirts[static_cast<std::size_t>(i) % 4]);
}

// Draws the world that `build` lays out, one finished frame at a time, as the game presents them.
void DrawFrames(benchmark::State& state, void (*build)(engine::World&, int)) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto desktop = engine::SdlWindow::Open({"Gatefall", {540, 960}, true}, error);
    if (!desktop) return state.SkipWithError(("no window to draw in: " + error).c_str());

    engine::World world;
    build(world, static_cast<int>(state.range(0)));
    world.Frame(1.0f / 60);
    for (auto _ : state) {
        desktop->Draw(world);
        glFinish();
    }
    state.counters["draw_calls"] = desktop->GetRenderer().Stats().drawCalls;
    state.counters["drawn"] = static_cast<double>(desktop->GetRenderer().Stats().instances);
}

void BM_RenderFrame(benchmark::State& state) { DrawFrames(state, BuildCourse); }
BENCHMARK(BM_RenderFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A frame of a run as the game frames it: the camera 4 above and 36 behind the ball, pitched
// down 20 degrees, the shaft's walls, gate floors and coins below, and the crowd in the column
// the gates build above the ball (0.85 up per human, shifted sideways by up to 4), so most of a
// big crowd is above the view. The ball and the humans cast blob shadows on the floors.
void BuildRun(engine::World& world, int humans) {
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

void BM_RenderRun(benchmark::State& state) { DrawFrames(state, BuildRun); }
BENCHMARK(BM_RenderRun)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

// The gathering alone, without OpenGL: walking the world into batches.
void BM_BuildFrame(benchmark::State& state) {
    engine::World world;
    BuildCourse(world, static_cast<int>(state.range(0)));
    world.Frame(1.0f / 60);
    engine::SceneCollector collector;
    engine::SceneFrame frame;
    for (auto _ : state) {
        collector.Collect(world, 9.0f / 16.0f, frame);
        benchmark::DoNotOptimize(frame.batches.InstanceCount());
    }
    state.counters["batches"] = static_cast<double>(frame.batches.BatchCount());
}
BENCHMARK(BM_BuildFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
