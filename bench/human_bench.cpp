// The human template the gates clone thousands of times (assets/FallHumanParent.json: a body, a
// trigger, a death effect, the human's controller and its references), two ways: copied from
// the asset cache's prototype, as every added human after the first is, against parsed afresh
// from its JSON text into a prototype tree, as a cache miss is. Each copy is destroyed in the
// same frame and each prototype freed inside the loop, so memory stays flat.
#include <benchmark/benchmark.h>

#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/controller/PlayerController.h"

namespace {

constexpr const char* kHuman = Vantrel::Controller::PlayerController::FALL_HUMAN_TEMPLATE;
constexpr float kFrameSeconds = 1.0f / 60;

void UseGameAssets() {
    Vantrel::RegisterGameComponents();
    engine::Paths::SetAssetsFolder(GATEFALL_ASSETS_DIR);
    engine::Resources::ClearCache();
}

void BM_InstantiateHuman(benchmark::State& state) {
    UseGameAssets();
    engine::World world;
    engine::SceneObject* warmUp = engine::Instantiate(kHuman);  // fills the cache
    if (!warmUp) return state.SkipWithError("the human template does not load");
    engine::Destroy(warmUp);
    world.Frame(kFrameSeconds);
    for (auto _ : state) {
        engine::SceneObject* human = engine::Instantiate(kHuman);
        benchmark::DoNotOptimize(human);
        engine::Destroy(human);
        world.Frame(kFrameSeconds);
    }
}
BENCHMARK(BM_InstantiateHuman);

void BM_ParseHuman(benchmark::State& state) {
    UseGameAssets();
    engine::World world;
    const auto text = engine::Resources::LoadText(kHuman);
    if (!text) return state.SkipWithError("the human template does not load");
    for (auto _ : state) {
        engine::LoadContext context;
        context.file = "FallHumanParent.json";
        const auto roots = engine::SceneLoader::BuildPrototypes(world, engine::Json::parse(*text), context);
        if (roots.size() != 1 || !context.errors.empty()) return state.SkipWithError("the human template has errors");
        world.DestroyDormant(*roots.front());
    }
}
BENCHMARK(BM_ParseHuman);

}  // namespace
