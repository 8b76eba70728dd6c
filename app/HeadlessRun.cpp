#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/GameStartup.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"

namespace app {
namespace {
constexpr float kFrameSeconds = 1.0f / 60;
}

int RunHeadless(const Options& options) {
    if (options.dataDir) engine::Paths::SetDataFolder(*options.dataDir);
    if (!StartUpGame(options.seed, options.newProfile)) return 1;

    engine::World world;
    if (!world.LoadSceneNow(options.scene)) {
        const auto file = engine::Paths::AssetsFolder() / "Scenes" / (options.scene + ".json");
        engine::Log::Error("scene \"" + options.scene + "\" could not be loaded from " + file.string());
        return 1;
    }
    for (int i = 0; i < options.frames; ++i) world.Frame(kFrameSeconds);
    std::printf("%s: %d frames, %.2f s of game time\n", options.scene.c_str(), options.frames, world.GameTime());
    return 0;
}

}  // namespace app
