#pragma once
#include "app/Options.h"
#include "app/RunRecord.h"

namespace app {

// --autoplay: plays levels through the real game loop, with the bot or with the scripted
// touches of --input, and prints one line per run. The process's exit code: 0 when every run
// finished, 1 on an error.
int RunAutoplay(const Options& options);

// The bot has played enough after `run`: the last level of --levels is won, or a level was
// lost in every run --tries gives it.
bool BotIsDone(const RunRecord& run, const Options& options);
// The level count of the profile; 0 without one.
int LevelCount();

}  // namespace app
