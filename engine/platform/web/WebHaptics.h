#pragma once
#include "engine/services/Haptics.h"

namespace engine {

// Pulses through the page's vibration call (navigator.vibrate); browsers without one do not
// support vibration and the pulses do nothing.
class WebHaptics final : public Haptics {
public:
    bool SupportsVibration() override;
    void Selection() override;
    void Success() override;
};

}  // namespace engine
