/*
 * Plays short rumbles on one device, found by Rescan: a haptic device if one can rumble, otherwise
 * a game controller. At most one of the two handles is set, and with neither a pulse does nothing.
 * Rescan can be called again when devices come or go.
 */
#include "engine/platform/desktop/DesktopHaptics.h"

#include <SDL.h>

namespace engine {
namespace {

struct PulseShape {
    float strength;
    unsigned milliseconds;
};
constexpr PulseShape kSelection{0.35f, 25};
constexpr PulseShape kSuccess{0.8f, 90};

}  // namespace

DesktopHaptics::DesktopHaptics() {
    subsystems_ = SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) == 0;
    Rescan();
}

// The devices are closed before the subsystems they belong to shut down.
DesktopHaptics::~DesktopHaptics() {
    Close();
    if (subsystems_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

// The handles are cleared as well, so closing twice is harmless and a later pulse does not reach a
// closed device.
void DesktopHaptics::Close() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    haptic_ = nullptr;
    controller_ = nullptr;
}

// Starts from nothing, then keeps the first device that can rumble and closes the others it opened
// on the way.
void DesktopHaptics::Rescan() {
    Close();
    if (!subsystems_) return;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            haptic_ = device;
        else if (device)
            SDL_HapticClose(device);
    }
    if (haptic_) return;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad && SDL_GameControllerHasRumble(pad) == SDL_TRUE)
            controller_ = pad;
        else if (pad)
            SDL_GameControllerClose(pad);
    }
}

bool DesktopHaptics::SupportsVibration() { return haptic_ || controller_; }

void DesktopHaptics::Selection() { Pulse(kSelection.strength, kSelection.milliseconds); }

void DesktopHaptics::Success() { Pulse(kSuccess.strength, kSuccess.milliseconds); }

void DesktopHaptics::Pulse(float strength, unsigned milliseconds) {
    if (haptic_) {
        SDL_HapticRumblePlay(haptic_, strength, milliseconds);
    } else if (controller_) {
        // Scales 0..1 to the motor's 16-bit range, so 0.35 becomes 22937; a strength above 1 would
        // not fit.
        const auto motor = static_cast<Uint16>(strength * 0xFFFF);
        SDL_GameControllerRumble(controller_, motor, motor, milliseconds);
    }
}

}  // namespace engine
