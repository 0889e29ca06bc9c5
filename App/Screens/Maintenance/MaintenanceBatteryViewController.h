#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Maintenance/MaintenancePane.h"
#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Service/Status/Battery.h"

namespace sweepora {

// The battery pane: eight readings of the battery (capacities, temperature, cycles, time left,
// health), the charging state and a charge gauge, rebuilt every 5 seconds while shown. Without a
// battery it says so and reads nothing.
class MaintenanceBatteryViewController : public MaintenancePane {
public:
    static constexpr double refreshInterval = 5.0;
    static const std::vector<std::string>& batteryInfo();

    std::shared_ptr<platform::View> batteryInfoCustomView;
    Battery battery;

    void viewDidLoad() override;
    void viewDidDisappear() override;
    void setView() override;
    // One refresh of the info area (the timer's work).
    void updateViews();

    // The value text of a row key, read afresh; "Unkown" for another key, "-" for a reading the
    // battery does not give.
    std::string getInfo(const std::string& key) const { return reading(battery, key, " Times"); }
    // What both skins' battery panes show for a row key: the cycle counts end in `cycleUnit`, the
    // health is in the current language.
    static std::string reading(const Battery& battery, const std::string& key, const std::string& cycleUnit);
    // "Good" above 0.8 of the design capacity, "Fine" above 0.4, else "No Good".
    static std::string health(double maximum, double design);
    // The gauge's band (1 to 4) of a charge fraction.
    static int band(double fraction);

private:
    void setInfoView();
    void drawBatteryProgressView();

    std::optional<RefreshTimer> timer_;
};

}  // namespace sweepora
