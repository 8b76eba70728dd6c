#pragma once
#include <string>

#include "engine/services/SystemInfo.h"

namespace engine {

// The desktop's answers: the first of the user's preferred locales (SDL's list) that has an
// engine language name, "Unknown" when none has; the product's name and identifier.
class SdlSystemInfo final : public SystemInfo {
public:
    static constexpr const char* kProductName = "Gatefall";
    static constexpr const char* kApplicationIdentifier = "com.vantrel.gatefall";

    std::string SystemLanguageName() override;
    std::string ProductName() override { return kProductName; }
    std::string ApplicationIdentifier() override { return kApplicationIdentifier; }
};

}  // namespace engine
