/*
 * Fills the battery pane with readings, a charging line and a charge bar, and redraws them on a
 * timer. setView builds the area, checks for a battery and starts the timer; each tick runs
 * updateViews, which throws away the area's subviews and builds new ones from the battery's
 * current values. The bar's colours follow the charge through band. Without a battery the pane
 * shows one message and no timer runs. Leaving the pane stops the timer.
 */
#include "App/Screens/Maintenance/MaintenanceBatteryViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

namespace {

// A missing value shows as "-" without its unit, while a real zero keeps it, as "0 mAh".
std::string number(const std::optional<int64_t>& value, const std::string& unit) {
    return value ? std::to_string(*value) + unit : std::string("-");
}

// A whole temperature keeps its point zero, as "30.0".
std::string temperatureText(const std::optional<double>& degrees) {
    if (!degrees) return "-";
    char text[32];
    // 30 gives "30.0" through the first format; 30.55 gives "30.55" through the second, which adds
    // no trailing zeros.
    std::snprintf(text, sizeof text, *degrees == std::floor(*degrees) ? "%.1f" : "%g", *degrees);
    return std::string(text) + " \u00b0C";
}

std::shared_ptr<platform::View> gradientBar(platform::View& parent, platform::Rect frame, platform::Rect gradientFrame,
                                            const std::string& gradient) {
    auto bar = platform::View::make(frame);
    bar->setWantsLayer(true);
    bar->setLayer(UIUtil::getLayer(gradientFrame, UIInfo::nsGradualColor(gradient), {0, 1}, {0, 0}, {1, 0}));
    bar->layer()->setMasksToBounds(true);
    bar->layer()->setCornerRadius(5);
    parent.addSubview(bar);
    return bar;
}

}  // namespace

// Each text is both the key that reading() compares and the text looked up for the label, so a
// renamed key needs the same change in reading(). Its place in the list sets its place in the
// grid.
const std::vector<std::string>& MaintenanceBatteryViewController::batteryInfo() {
    static const std::vector<std::string> keys{"Current Capacity", "Current Max Capacity", "Design Capacity",
                                               "Temperature",      "Design Cycle Count",   "Current Cycle Count",
                                               "TimeRemaining",    "Battery Status"};
    return keys;
}

void MaintenanceBatteryViewController::viewDidLoad() {
    MaintenancePane::viewDidLoad();
    battery.open();
}

void MaintenanceBatteryViewController::viewDidDisappear() {
    MaintenancePane::viewDidDisappear();
    // Stops the redrawing once the pane is out of sight; setView starts a new timer.
    invalidate(timer_);
}

void MaintenanceBatteryViewController::setView() {
    // A second call must not leave the earlier timer ticking beside the new one.
    invalidate(timer_);
    batteryInfoCustomView = platform::View::make({10, 20, 560, 316});
    content().addSubview(batteryInfoCustomView);
    // A separate object tests for a battery, so the test doesn't depend on whether the member was
    // opened before.
    Battery present;
    if (present.open() != Battery::kIOReturnSuccess) {
        // Most desktops have no battery: an empty pane would leave the person guessing whether the
        // readings failed.
        addLabel(content(), {20, 250, 540, 30}, local("No battery was found in this computer."),
                 "maintanence_battery_info_status_title_font");
        // There is nothing to refresh, so no timer is made.
        return;
    }
    if (!battery.isOpen()) battery.open();
    batteryInfoCustomView->setWantsLayer(true);
    batteryInfoCustomView->layer()->setBackgroundColor(
        UIInfo::nsColor("maintanence_battery_batteryInfoCustomView_color"));
    batteryInfoCustomView->layer()->setMasksToBounds(true);
    batteryInfoCustomView->layer()->setCornerRadius(4);
    updateViews();
    // The timer's callback holds only a weak pointer, so it doesn't keep the controller alive, and
    // a tick after the controller's end does nothing.
    std::weak_ptr<MaintenanceBatteryViewController> weak = sharedAs<MaintenanceBatteryViewController>();
    timer_ = RefreshTimer::scheduled(std::chrono::milliseconds(static_cast<int>(refreshInterval * 1000)), [weak] {
        if (const auto self = weak.lock()) self->updateViews();
    });
}

void MaintenanceBatteryViewController::updateViews() {
    // Walks a copy of the list, so removing views can't disturb the loop.
    for (const auto& view : std::vector(batteryInfoCustomView->subviews())) view->removeFromSuperview();
    setInfoView();
    drawBatteryProgressView();
}

std::string MaintenanceBatteryViewController::reading(const Battery& battery, const std::string& key,
                                                   const std::string& cycleUnit) {
    if (key == "Current Capacity") return number(battery.currentCapacity(), " mAh");
    if (key == "Current Max Capacity") return number(battery.maxCapactiy(), " mAh");
    if (key == "Design Capacity") return number(battery.designCapacity(), " mAh");
    if (key == "Temperature") return temperatureText(battery.temperature());
    if (key == "Design Cycle Count") return number(battery.designCycleCount(), cycleUnit);
    if (key == "Current Cycle Count") return number(battery.cycleCount(), cycleUnit);
    if (key == "TimeRemaining") {
        const auto time = battery.timeRemainingFormatted();
        return time ? *time + " h" : "-";
    }
    // The health word follows the page's language: left in English it would be the one untranslated
    // word of a translated pane.
    if (key == "Battery Status")
        return local(health(static_cast<double>(battery.maxCapactiy().value_or(0)),
                            static_cast<double>(battery.designCapacity().value_or(0))));
    return "Unkown";
}

// The comparisons are strict: 4200 of 5000 is 0.84 and "Good", but 4000 of 5000 is 0.8 and only
// "Fine". The words returned are also the texts that reading() has translated.
std::string MaintenanceBatteryViewController::health(double maximum, double design) {
    const double q = maximum / design;
    if (q > 0.8) return "Good";
    if (q > 0.4) return "Fine";
    return "No Good";
}

int MaintenanceBatteryViewController::band(double fraction) {
    if (fraction > 0.8) return 1;
    if (fraction > 0.6) return 2;
    if (fraction > 0.2) return 3;
    return 4;
}

void MaintenanceBatteryViewController::setInfoView() {
    platform::View& area = *batteryInfoCustomView;
    const platform::Rect bounds = area.bounds();
    const auto& keys = batteryInfo();
    // Two items share a line, the odd one on the left: in an area 560 wide, item 0 starts at x 290
    // and item 1 at 20, both at y 10; items 2 and 3 follow at y 52.
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string title = local(keys[i]);
        // Each row keeps to its half of the area, its value right after its label: a row twice as
        // wide as its label, starting at the middle, runs past the area's edge with a long
        // translation and sets its value beside the label's blank half.
        const double x = i % 2 == 1 ? 20 : bounds.size.width / 2 + 10;
        const double rowWidth = bounds.size.width / 2 - 30;
        auto row = platform::View::make({x, 10 + 42.0 * static_cast<double>(i / 2), rowWidth, 42});
        // Leaves at least 55 points for the value: in a row 250 wide the label gets 195 at most.
        const double labelWidth =
            std::min(UIUtil::getTextWidth("maintanence_battery_info_title_font", title + " :") + 8, rowWidth - 55);
        addLabel(*row, {0, 0, labelWidth, 42}, title + " :", "maintanence_battery_info_title_font");
        addLabel(*row, {labelWidth, -1, rowWidth - labelWidth, 42}, getInfo(keys[i]),
                 "maintanence_battery_info_desc_font");
        area.addSubview(row);
    }
    const double y = bounds.size.height - 77;
    const std::string title = local("Battery Status") + " : ";
    const double titleWidth = UIUtil::getTextWidth("maintanence_battery_info_status_title_font", title) + 20;
    addLabel(area, {40, y, titleWidth, 42}, title, "maintanence_battery_info_status_title_font");
    const bool charging = battery.isCharging();
    // As wide as two untranslated "No Charge" texts whichever state is shown, so the label keeps
    // its width when charging starts or stops.
    addLabel(area,
             {titleWidth + 25, y, 2 * UIUtil::getTextWidth("maintanence_battery_info_status_title_font1", "No Charge"), 42},
             local(charging ? "Chargeing" : "No Charge"),
             charging ? "maintanence_battery_info_status_title_font2" : "maintanence_battery_info_status_title_font1");
}

void MaintenanceBatteryViewController::drawBatteryProgressView() {
    platform::View& area = *batteryInfoCustomView;
    const platform::Size size = area.bounds().size;
    const double y = size.height - 42 - 35 - 20;
    const platform::Rect track{39, y, size.width - 120, 9};
    gradientBar(area, track, track, "maintanence_battery_batterybg_gradual");
    // A battery that tells no full charge would make the fill's width NaN or infinite.
    const double maximum = static_cast<double>(battery.maxCapactiy().value_or(0));
    // 2100 of 4200 gives 0.5: half the track is filled, band 3 is used and the label reads "50%".
    // An unknown current charge counts as 0.
    double r = maximum > 0 ? static_cast<double>(battery.currentCapacity().value_or(0)) / maximum : 0;
    // A charge above the reported maximum would otherwise run the fill past the track and show
    // more than 100%.
    r = std::clamp(r, 0.0, 1.0);
    struct Band {
        const char* gradient;
        const char* shadow;
    };
    static constexpr Band bands[] = {
        {"maintanence_battery_battery_percentView_gradual1", "maintanence_battery_battery_percentView_shadow_color1"},
        {"maintanence_battery_battery_percentView_gradual2", "maintanence_battery_battery_percentView_shadow_color2"},
        {"maintanence_battery_battery_percentView_gradual3", "maintanence_battery_battery_percentView_shadow_color3"},
        {"maintanence_battery_battery_percentView_gradual4", "maintanence_battery_battery_percentView_shadow_color4"}};
    // band() counts from 1, the array from 0.
    const Band& b = bands[band(r) - 1];
    auto fill = gradientBar(area, {39, y, track.size.width * r, 9}, track, b.gradient);
    fill->layer()->setShadowColor(UIInfo::nsColor(b.shadow));
    fill->layer()->setShadowRadius(6);
    fill->layer()->setShadowOffset({0, 0});
    fill->layer()->setShadowOpacity(1);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.f%%", r * 100);
    addLabel(area, {track.size.width + 44, y + 9 - 35, 45, 42}, percent, "maintanence_battery_info_status_percent_font");
}

}  // namespace sweepora
