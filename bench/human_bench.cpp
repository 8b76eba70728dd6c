// The human template the gates clone thousands of times (assets/FallHumanParent.json: a body, a
// trigger, a death effect, the human's controller and its references), copied against parsed.
#include "bench/TemplateBench.h"
#include "engine/core/Paths.h"
#include "game/GameComponents.h"
#include "game/controller/Crowd.h"

namespace {

constexpr const char* kHuman = Vantrel::Controller::Crowd::FALL_HUMAN_TEMPLATE;

void UseGameAssets() {
    Vantrel::RegisterGameComponents();
    engine::Paths::SetAssetsFolder(GATEFALL_ASSETS_DIR);
    engine::Resources::ClearCache();
}

void BM_InstantiateHuman(benchmark::State& state) {
    UseGameAssets();
    bench::InstantiateTemplate(state, kHuman);
}
BENCHMARK(BM_InstantiateHuman);

void BM_ParseHuman(benchmark::State& state) {
    UseGameAssets();
    bench::ParseTemplate(state, kHuman, "FallHumanParent.json");
}
BENCHMARK(BM_ParseHuman);

}  // namespace
