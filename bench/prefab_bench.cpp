// A 5-object prefab with 6 components (tests/fixtures/bench/Prefabs/CalculateGate.json), two ways:
// copied from the asset cache's prototype, as every Instantiate after the first is, against
// parsed afresh from its JSON text into a prototype tree, as a cache miss is.
// Each copy is destroyed and each prototype freed inside the loop, so memory stays flat.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace {

constexpr const char* kPrefab = "Prefabs/CalculateGate";
constexpr float kFrameSeconds = 1.0f / 60;

// The benchmark's prefab lives with the test fixtures, beside the game's assets in the source tree.
void UseBenchAssets() {
    engine::Paths::SetAssetsFolder(std::filesystem::path(GATEFALL_ASSETS_DIR).parent_path() / "tests" / "fixtures" /
                                   "bench");
    engine::Resources::ClearCache();
}

void BM_InstantiatePrefab(benchmark::State& state) {
    UseBenchAssets();
    engine::World world;
    engine::SceneObject* warmUp = engine::Instantiate(kPrefab);  // fills the cache
    if (!warmUp) return state.SkipWithError("the bench prefab does not load");
    engine::Destroy(warmUp);
    world.Frame(kFrameSeconds);
    for (auto _ : state) {
        engine::SceneObject* gate = engine::Instantiate(kPrefab);
        benchmark::DoNotOptimize(gate);
        engine::Destroy(gate);
        world.Frame(kFrameSeconds);
    }
}
BENCHMARK(BM_InstantiatePrefab);

void BM_ParsePrefab(benchmark::State& state) {
    UseBenchAssets();
    engine::World world;
    const auto text = engine::Resources::LoadText(kPrefab);
    if (!text) return state.SkipWithError("the bench prefab does not load");
    for (auto _ : state) {
        engine::LoadContext context;
        context.file = "CalculateGate.json";
        const auto roots = engine::SceneLoader::BuildPrototypes(world, engine::Json::parse(*text), context);
        if (roots.size() != 1 || !context.errors.empty()) return state.SkipWithError("the bench prefab has errors");
        world.DestroyDormant(*roots.front());
    }
}
BENCHMARK(BM_ParsePrefab);

}  // namespace
