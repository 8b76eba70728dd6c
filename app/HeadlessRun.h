#pragma once
#include "app/Options.h"

namespace app {

// Loads the scene and runs the frames on the headless clock; the process's exit code.
int RunHeadless(const Options& options);

}  // namespace app
