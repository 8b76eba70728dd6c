#pragma once
#include "app/Options.h"

namespace app {

// --autoplay: plays levels through the real game loop, with the bot or with the scripted
// touches of --input, and prints one line per run. The process's exit code: 0 when every run
// finished, 1 on an error.
int RunAutoplay(const Options& options);

}  // namespace app
