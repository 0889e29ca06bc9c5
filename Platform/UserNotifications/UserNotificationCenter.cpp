/*
 * Chooses the application's notification centre and carries its news to the delegate. A centre
 * that was set wins over the desktop's. Backends call the announce methods, which post to the main
 * queue with weak references, so waiting news keeps neither centre nor delegate alive and is
 * dropped if either is gone.
 */
#include "Platform/UserNotifications/UserNotificationCenter.h"

#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/UserNotifications/DesktopNotifications.h"

namespace platform {

namespace {

std::shared_ptr<UserNotificationCenter>& replaced() {
    static std::shared_ptr<UserNotificationCenter> center;
    return center;
}

}  // namespace

std::shared_ptr<UserNotificationCenter> UserNotificationCenter::defaultUserNotificationCenter() {
    if (replaced()) return replaced();
    // Made on the first request that finds no replacement, so setting a centre beforehand avoids
    // touching the session bus.
    static const std::shared_ptr<UserNotificationCenter> desktop = std::make_shared<DesktopNotifications>();
    return desktop;
}

void UserNotificationCenter::setDefaultUserNotificationCenter(std::shared_ptr<UserNotificationCenter> center) {
    replaced() = std::move(center);
}

void UserNotificationCenter::announceDelivery(const UserNotification& notification) {
    // The delegate is the one set at this moment, not when the block runs.
    DispatchQueue::main().async([weak = delegate_, center = weak_from_this(), notification] {
        const auto delegate = weak.lock();
        const auto self = center.lock();
        if (delegate && self) delegate->didDeliver(*self, notification);
    });
}

void UserNotificationCenter::announceActivation(const UserNotification& notification,
                                                UserNotificationActivation activation) {
    DispatchQueue::main().async([weak = delegate_, center = weak_from_this(), notification, activation] {
        const auto delegate = weak.lock();
        const auto self = center.lock();
        if (delegate && self) delegate->didActivate(*self, notification, activation);
    });
}

}  // namespace platform
