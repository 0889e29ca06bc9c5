#pragma once
#include <memory>
#include <string>

namespace platform {

// One notification: what it says and its two buttons.
struct UserNotification {
    std::string identifier;
    std::string title;
    std::string subtitle;
    bool hasActionButton = false;
    std::string actionButtonTitle;
    std::string otherButtonTitle;
    bool playsDefaultSound = false;
};

// How the user answered a notification; the raw values are the ones the interface has always had.
enum class UserNotificationActivation : int {
    none = 0,
    contentsClicked = 1,
    actionButtonClicked = 2,
    replied = 3,
    additionalActionClicked = 4,
};

class UserNotificationCenter;

// Hears what became of delivered notifications, on the main queue.
class UserNotificationCenterDelegate {
public:
    virtual ~UserNotificationCenterDelegate() = default;
    virtual void didDeliver(UserNotificationCenter& /*center*/, const UserNotification& /*notification*/) {}
    virtual void didActivate(UserNotificationCenter& /*center*/, const UserNotification& /*notification*/,
                             UserNotificationActivation /*activation*/) {}
};

// The application's notification centre. The default one is the desktop's notification service;
// without one nothing is shown (logged once) and nothing else changes. Tests set a centre of their
// own. Main thread only.
class UserNotificationCenter : public std::enable_shared_from_this<UserNotificationCenter> {
public:
    virtual ~UserNotificationCenter() = default;

    static std::shared_ptr<UserNotificationCenter> defaultUserNotificationCenter();
    // Replaces the default centre; none goes back to the desktop's.
    static void setDefaultUserNotificationCenter(std::shared_ptr<UserNotificationCenter> center);

    // Held weakly, as the platform's centre holds its delegate.
    std::shared_ptr<UserNotificationCenterDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UserNotificationCenterDelegate>& delegate) { delegate_ = delegate; }

    virtual void deliver(const UserNotification& notification) = 0;
    virtual void removeAllDeliveredNotifications() = 0;

protected:
    // For backends: tells the delegate, on the main queue.
    void announceDelivery(const UserNotification& notification);
    void announceActivation(const UserNotification& notification, UserNotificationActivation activation);

private:
    std::weak_ptr<UserNotificationCenterDelegate> delegate_;
};

}  // namespace platform
