/*
 * Shows a notification and, when its action button is clicked, turns the recorded applications
 * into a list of leftovers for the screens. showNotification sets the delegate and delivers, and
 * the centre then calls back didDeliver and didActivate. The applications come from the set that
 * FolderEventMonitor fills, and slow work leaves the main queue and returns to it with the result.
 */
#include "App/Service/Uninstaller/NotificationService.h"

#include <chrono>

#include "App/Service/Uninstaller/FolderEventMonitor.h"
#include "App/Service/Uninstaller/UninstallerService.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

// Empty until a screen sets it, which is why it is tested before the call in didActivate.
NotificationService::Presenter& presenter() {
    static NotificationService::Presenter shown;
    return shown;
}

constexpr std::chrono::seconds deliveredFor{5};

}  // namespace

std::shared_ptr<NotificationService> NotificationService::main() {
    static const auto instance = std::make_shared<NotificationService>();
    return instance;
}

void NotificationService::setLeftoversPresenter(Presenter shown) { presenter() = std::move(shown); }

void NotificationService::showNotification(const std::string& id, const std::string& title, const std::string& subTitle,
                                           const std::shared_ptr<platform::UserNotificationCenterDelegate>& delegate) {
    platform::UserNotification notification;
    notification.identifier = id;
    notification.title = title;
    notification.subtitle = subTitle;
    notification.playsDefaultSound = true;
    notification.hasActionButton = true;
    notification.otherButtonTitle = "Cancel";
    notification.actionButtonTitle = "Clean";
    const auto center = platform::UserNotificationCenter::defaultUserNotificationCenter();
    // Set before delivery, so that the callbacks for this notification reach the right delegate.
    center->setDelegate(delegate ? delegate : std::static_pointer_cast<platform::UserNotificationCenterDelegate>(main()));
    center->deliver(notification);
}

void NotificationService::didDeliver(platform::UserNotificationCenter& center, const platform::UserNotification&) {
    // The timer holds the centre weakly and does not keep it alive. Timers are not cancelled: a
    // notification delivered 3 seconds after another is removed by the first one's timer after
    // about 2 seconds.
    platform::DispatchQueue::global().asyncAfter(deliveredFor, [weak = center.weak_from_this()] {
        platform::DispatchQueue::main().async([weak] {
            if (const auto shown = weak.lock()) shown->removeAllDeliveredNotifications();
        });
    });
}

void NotificationService::didActivate(platform::UserNotificationCenter& center, const platform::UserNotification&,
                                      platform::UserNotificationActivation activation) {
    // Any other activation leaves the recorded applications in place, so the next Clean includes
    // them.
    if (activation != platform::UserNotificationActivation::actionButtonClicked) return;
    // Copied before the set is cleared, because the global queue must not touch a set that belongs
    // to the main thread.
    std::vector<std::string> applications(FolderEventMonitor::newAppList().begin(), FolderEventMonitor::newAppList().end());
    FolderEventMonitor::newAppList().clear();
    center.removeAllDeliveredNotifications();
    // Measuring the leftovers can take a while: not on the main thread.
    platform::DispatchQueue::global().async([applications = std::move(applications)] {
        auto categories = UninstallerService::getAppList(applications);
        // Without mutable the captured list would be const, and the move into the presenter would
        // become a copy.
        platform::DispatchQueue::main().async([categories = std::move(categories)]() mutable {
            if (presenter()) presenter()(std::move(categories));
        });
    });
}

}  // namespace sweepora
