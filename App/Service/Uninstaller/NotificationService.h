#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "Platform/UserNotifications/UserNotificationCenter.h"

namespace sweepora {

// The leftovers notification of the Trash watcher, with the buttons "Clean" and "Cancel" (fixed
// English texts). Clean takes the applications recorded since the last Clean, finds their leftovers
// on a global queue and then, on the main queue, hands them to the presenter the screens set, which
// opens a Trash-leftovers window for them. Every delivered notification is taken away 5 seconds
// after a delivery. Main thread only.
class NotificationService : public platform::UserNotificationCenterDelegate,
                            public std::enable_shared_from_this<NotificationService> {
public:
    using Presenter = std::function<void(std::vector<CategoryInfo> categories)>;

    static std::shared_ptr<NotificationService> main();
    // Delivers through the default centre, whose delegate becomes `delegate` (main() when none).
    static void showNotification(const std::string& id, const std::string& title, const std::string& subTitle,
                                 const std::shared_ptr<platform::UserNotificationCenterDelegate>& delegate = {});
    static void setLeftoversPresenter(Presenter presenter);

    void didDeliver(platform::UserNotificationCenter& center, const platform::UserNotification& notification) override;
    void didActivate(platform::UserNotificationCenter& center, const platform::UserNotification& notification,
                     platform::UserNotificationActivation activation) override;
};

}  // namespace sweepora
