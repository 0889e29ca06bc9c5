#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Screens/Maintenance/MaintenancePane.h"

namespace platform {
class Button;
class Control;
class PopUpButton;
}  // namespace platform

namespace sweepora {

// This skin's keep-awake pane: its own Sleep and Stop buttons and a pop-up of durations, over the
// process-wide keep-awake run. The chosen duration lives in `sleepTimer` as seconds, the pop-up's
// first item again on every appearance; Sleep stays disabled from its press until Stop or the next
// appearance.
class VelmoraMaintenanceSleepViewController : public MaintenancePane {
public:
    // The durations' titles, compared exactly, and their seconds; any other title is one minute. The
    // pop-up shows them in the person's language, in this order.
    static const std::vector<std::pair<std::string, int64_t>>& durations();
    static int64_t secondsOf(const std::string& title);

    std::weak_ptr<platform::TextField> titleTextField, sleepTimer, descTextField, activeTextField, failureTextField;
    std::weak_ptr<platform::Button> sleepBtn, stopSleepBtn;
    std::weak_ptr<platform::PopUpButton> popUpBtn;

    void setView() override;
    void popUpAction(platform::Control& sender);
    void sleepAction();
    void stopSleepAction();

private:
    void runChanged();
};

}  // namespace sweepora
