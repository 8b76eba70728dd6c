// A 5-object prefab with 6 components (tests/fixtures/bench/Prefabs/CalculateGate.json), copied
// against parsed.
#include <filesystem>

#include "bench/TemplateBench.h"
#include "engine/core/Paths.h"

namespace {

constexpr const char* kPrefab = "Prefabs/CalculateGate";

// The benchmark's prefab lives with the test fixtures, beside the game's assets in the source tree.
void UseBenchAssets() {
    engine::Paths::SetAssetsFolder(std::filesystem::path(GATEFALL_ASSETS_DIR).parent_path() / "tests" / "fixtures" /
                                   "bench");
    engine::Resources::ClearCache();
}

void BM_InstantiatePrefab(benchmark::State& state) {
    UseBenchAssets();
    bench::InstantiateTemplate(state, kPrefab);
}
BENCHMARK(BM_InstantiatePrefab);

void BM_ParsePrefab(benchmark::State& state) {
    UseBenchAssets();
    bench::ParseTemplate(state, kPrefab, "CalculateGate.json");
}
BENCHMARK(BM_ParsePrefab);

}  // namespace
