#pragma once

namespace engine {

// Short vibration pulses of the device.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool SupportsVibration() = 0;
    // A light tick, as for a change of selection.
    virtual void Selection() = 0;
    // A stronger pulse for a success.
    virtual void Success() = 0;
};

}  // namespace engine
