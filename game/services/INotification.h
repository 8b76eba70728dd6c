#pragma once
#include <cstdint>
#include <string>

namespace CommonLibrary {

// The device's local notifications.
class INotification {
public:
    virtual ~INotification() = default;
    // One notification, pElapsedTime seconds from now.
    virtual void Set(const std::string& pTitle, const std::string& pMessage, std::int32_t pElapsedTime) = 0;
    virtual void RemoveAll() = 0;
};

}  // namespace CommonLibrary
