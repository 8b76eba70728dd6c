#include "engine/scene/SceneLoading.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

bool SceneLoading::LoadNow(const std::string& name) {
    world_.UnloadSceneObjects();
    active_ = name;
    return SceneLoader::Instantiate(world_, name);
}

void SceneLoading::FrameEnd() {
    if (requested_.empty()) return;
    const std::string scene = std::exchange(requested_, {});
    if (!LoadNow(scene)) Log::Error("scene \"" + scene + "\" could not be loaded");
    // The frame is drawn once it ends: a scene that has not started would show as a blank frame.
    world_.RunPendingStarts();
}

void LoadScene(World& world, std::string name) { world.GetSystem<SceneLoading>().Request(std::move(name)); }

bool LoadSceneNow(World& world, const std::string& name) { return world.GetSystem<SceneLoading>().LoadNow(name); }

const std::string& ActiveSceneName(const World& world) {
    static const std::string none;
    const SceneLoading* loading = world.FindSystem<SceneLoading>();
    return loading ? loading->ActiveName() : none;
}

}  // namespace engine
