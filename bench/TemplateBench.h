#pragma once
// A template two ways: copied from the asset cache's prototype, as every Instantiate after the
// first is, against parsed afresh from its JSON text into a prototype tree, as a cache miss is.
// Each copy is destroyed in the same frame and each prototype freed inside the loop, so memory
// stays flat. The caller points the assets folder at the template first.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace bench {

inline void InstantiateTemplate(benchmark::State& state, const char* path) {
    constexpr float kFrameSeconds = 1.0f / 60;
    engine::World world;
    engine::SceneObject* warmUp = engine::Instantiate(path);  // fills the cache
    if (!warmUp) return state.SkipWithError((std::string(path) + " does not load").c_str());
    engine::Destroy(warmUp);
    world.Frame(kFrameSeconds);
    for (auto _ : state) {
        engine::SceneObject* copy = engine::Instantiate(path);
        benchmark::DoNotOptimize(copy);
        engine::Destroy(copy);
        world.Frame(kFrameSeconds);
    }
}

inline void ParseTemplate(benchmark::State& state, const char* path, const char* file) {
    engine::World world;
    const auto text = engine::Resources::LoadText(path);
    if (!text) return state.SkipWithError((std::string(path) + " does not load").c_str());
    for (auto _ : state) {
        engine::LoadContext context;
        context.file = file;
        const auto roots = engine::SceneLoader::BuildPrototypes(world, engine::Json::parse(*text), context);
        if (roots.size() != 1 || !context.errors.empty())
            return state.SkipWithError((std::string(path) + " has errors").c_str());
        world.DestroyDormant(*roots.front());
    }
}

}  // namespace bench
