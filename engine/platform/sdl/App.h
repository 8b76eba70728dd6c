#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/gl/Screenshot.h"

namespace engine {

class World;

struct AppOptions {
    std::string title = "Gatefall";
    glm::ivec2 windowSize{540, 960};
    // When set: run `frames` frames of 1/60 s as fast as they draw, save the window there as
    // a PNG and return (pause events are ignored, so the picture is the same on every run).
    std::filesystem::path screenshot;
    int frames = 60;
    // Runs before each frame of the world (a bot's touches, scripted input).
    std::function<void(World&)> beforeFrame;
};

// RunApp's answer when no window can be opened (no display, no OpenGL 3.3 or WebGL 2).
inline constexpr int kExitNoDisplay = 3;
// RunApp's answer in a browser: the page runs the world on after the call, so the world and
// what beforeFrame uses must live on.
inline constexpr int kAppStillRunning = -1;

// Puts the platform's backends in place of the recording ones (on the desktop,
// InstallDesktopServices). Call it before the first scene loads.
void InstallAppServices();

// The desktop: opens the game window and runs the world in it until the window closes: SDL events become
// the world's input (in the game's 1080 x 1920 screen pixels) and its pause and resume
// (minimised, hidden, unfocused or sent to the background: the world then stands still), each
// frame gets the real time since the last, is drawn and is paced at the world's target frame
// rate (60 when it sets none). Returns 0; 1 when a screenshot cannot be saved; kExitNoDisplay.
// In the browser: starts running the world in the page's canvas on the browser's animation
// frames and returns kAppStillRunning; touches, the hidden tab and the stored profile are the page's.
int RunApp(World& world, const AppOptions& options);

}  // namespace engine
