#pragma once
#include <string>

namespace engine {

// What the device and the build say about themselves.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // The system language by name: "Japanese", "English", "ChineseSimplified", "ChineseTraditional", "Korean", ...
    virtual std::string SystemLanguageName() = 0;
    virtual std::string ProductName() = 0;
    virtual std::string ApplicationIdentifier() = 0;
};

}  // namespace engine
