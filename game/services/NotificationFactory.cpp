/*
 * Creates the backend lazily and shares it; a reference handed out stays valid only until Reset
 * destroys the object.
 */
#include "game/services/NotificationFactory.h"

#include "game/services/Notification_Android.h"

namespace CommonLibrary {

INotification& NotificationFactory::GetNotification() {
    if (!m_Notification) m_Notification = std::make_unique<Notification_Android>();
    return *m_Notification;
}

void NotificationFactory::Reset() { m_Notification.reset(); }

}  // namespace CommonLibrary
