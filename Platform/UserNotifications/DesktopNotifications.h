#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "Platform/UserNotifications/UserNotificationCenter.h"

namespace platform {

// The desktop's notification service (org.freedesktop.Notifications on the session bus): a
// notification with its two buttons as actions, titled with the running bundle's name. Without a
// session bus or a service the notification is not shown, which is logged once.
class DesktopNotifications : public UserNotificationCenter {
public:
    DesktopNotifications();
    ~DesktopNotifications() override;

    void deliver(const UserNotification& notification) override;
    void removeAllDeliveredNotifications() override;

    // What the service answered, by the id it gave (the backend's listener reports here).
    void actionInvoked(std::uint32_t id, const std::string& action);
    void closed(std::uint32_t id);

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
    std::map<std::uint32_t, UserNotification> shown_;
};

}  // namespace platform
