#pragma once
#include "engine/services/Haptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace engine {

// Pulses through the first device that can rumble: an SDL haptic device, else a game
// controller. Without one, vibration is not supported and the pulses do nothing.
class DesktopHaptics final : public Haptics {
public:
    DesktopHaptics();
    ~DesktopHaptics() override;
    DesktopHaptics(const DesktopHaptics&) = delete;
    DesktopHaptics& operator=(const DesktopHaptics&) = delete;

    bool SupportsVibration() override;
    void Selection() override;
    void Success() override;

    // Looks for a device again (one was plugged in or out).
    void Rescan();

private:
    void Pulse(float strength, unsigned milliseconds);
    void Close();

    bool subsystems_ = false;
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
