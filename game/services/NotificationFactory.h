#pragma once
#include <memory>

#include "game/services/INotification.h"

namespace CommonLibrary {

// Hands out the notification backend, made at the first access.
class NotificationFactory {
public:
    static INotification& GetNotification();
    // Forgets the backend, so the next access registers the channel again.
    static void Reset();

private:
    static inline std::unique_ptr<INotification> m_Notification;
};

}  // namespace CommonLibrary
