#pragma once

namespace engine {

// Puts the desktop backends in place of the recording ones: SDL rumble haptics, analytics
// lines in the data folder's analytics.jsonl, libnotify reminders, the system language from
// the user's locales and sound through SDL2_mixer (silent without an audio device). Call it
// before the first scene loads, so the game's first questions already reach them.
void InstallDesktopServices();

}  // namespace engine
