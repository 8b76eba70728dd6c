/*
 * Returns the three public strings as they stand at the moment of the call, so assigning one
 * between two queries changes what the second query gives.
 */
#pragma once
#include <string>

#include "engine/services/SystemInfo.h"

namespace engine {

// Answers with settable values, for tests.
class RecordingSystemInfo final : public SystemInfo {
public:
    std::string languageName = "English";
    std::string productName = "Gatefall";
    std::string applicationIdentifier = "com.vantrel.gatefall";

    std::string SystemLanguageName() override { return languageName; }
    std::string ProductName() override { return productName; }
    std::string ApplicationIdentifier() override { return applicationIdentifier; }
};

}  // namespace engine
