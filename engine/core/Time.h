#pragma once

namespace engine {

// Frame timing of the current world. Inside a fixed step, Delta() is the fixed step length.
namespace Time {
double Now();                   // game time since the world started, in seconds
float Delta();                  // length of the current frame (or fixed step)
float FixedDelta();             // 0.02 s
double RealtimeSinceStartup();  // wall clock on the desktop, the game clock headless
long long FrameCount();
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
}  // namespace Time

}  // namespace engine
