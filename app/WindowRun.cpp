#include "app/WindowRun.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#if defined(GATEFALL_HAS_WINDOW)
#include "engine/platform/DesktopApp.h"
#include "engine/platform/DesktopServices.h"
#endif

namespace app {

#if defined(GATEFALL_HAS_WINDOW)
const bool kWindowAvailable = true;

int RunWindow(const Options& options) {
    if (options.dataDir) engine::Paths::SetDataFolder(*options.dataDir);
    if (options.seed) engine::Random::Seed(*options.seed);
    engine::InstallDesktopServices();

    engine::World world(!options.screenshot);
    if (!world.LoadSceneNow(options.scene)) {
        engine::Log::Error("scene \"" + options.scene + "\" could not be loaded from " +
                           (engine::Paths::AssetsFolder() / "Scenes" / (options.scene + ".json")).string());
        return 1;
    }
    engine::DesktopOptions desktop;
    if (options.screenshot) desktop.screenshot = *options.screenshot;
    desktop.frames = options.frames;
    return engine::RunDesktop(world, desktop);
}
#else
const bool kWindowAvailable = false;

int RunWindow(const Options&) { return 1; }
#endif

}  // namespace app
