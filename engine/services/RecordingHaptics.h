#pragma once
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

enum class HapticEvent { Selection, Success };

// Keeps every pulse asked for, for tests to read.
class RecordingHaptics final : public Haptics {
public:
    bool supportsVibration = true;
    std::vector<HapticEvent> events;

    bool SupportsVibration() override { return supportsVibration; }
    void Selection() override { events.push_back(HapticEvent::Selection); }
    void Success() override { events.push_back(HapticEvent::Success); }
};

}  // namespace engine
