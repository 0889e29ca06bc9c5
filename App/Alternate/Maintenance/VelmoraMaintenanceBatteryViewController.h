#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "App/Screens/Maintenance/MaintenancePane.h"
#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Service/Status/Battery.h"

namespace sweepora {

// This skin's battery pane: the charge as a percentage with two decimals, and the standard pane's
// eight readings in two columns, read again every second while shown. Without a battery it says
// "No Battery" and reads nothing. It starts no `top` to collect what applications draw on power: this
// system's top takes neither "-stats" nor "-o power", and nothing would ask for the figures.
class VelmoraMaintenanceBatteryViewController : public MaintenancePane {
public:
    static constexpr std::chrono::seconds refreshInterval{1};

    std::weak_ptr<platform::TextField> percentTextField;
    std::shared_ptr<platform::View> batteryInfoCustomView;
    Battery battery;

    void viewDidLoad() override;
    void viewDidDisappear() override;
    void setView() override;
    // Rebuilds the eight rows (the timer's work).
    void setInfoView();
    // The charge text, as "80.00%".
    static std::string percentText(int64_t current, int64_t maximum);
    bool hadBattery() const { return hadBattery_; }
    bool refreshing() const { return timer_ && timer_->isValid(); }

private:
    bool hadBattery_ = true;
    std::optional<RefreshTimer> timer_;
};

}  // namespace sweepora
