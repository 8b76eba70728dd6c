#pragma once
#include "app/Options.h"

namespace app {

// False when the program was built without SDL and OpenGL.
extern const bool kWindowAvailable;

// Loads the scene and plays it in the game window until the window closes (or, with
// --screenshot, draws --frames frames and saves the picture); the process's exit code.
int RunWindow(const Options& options);

}  // namespace app
