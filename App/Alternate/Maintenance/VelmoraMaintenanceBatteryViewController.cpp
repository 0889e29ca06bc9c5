/*
 * Shows the battery's charge and a table of readings that a timer keeps fresh. viewDidLoad opens
 * the battery and settles whether there is one; setView draws the percentage once and starts the
 * timer, whose ticks rebuild just the rows through setInfoView. The timer stops when the pane
 * disappears or is drawn again.
 */
#include "App/Alternate/Maintenance/VelmoraMaintenanceBatteryViewController.h"

#include <cstdio>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Maintenance/MaintenanceBatteryViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

// The caller must rule out a maximum of zero, as setView does. The division is done in doubles:
// 4000 of 5000 gives 0.8, times 100, and so "80.00%".
std::string VelmoraMaintenanceBatteryViewController::percentText(int64_t current, int64_t maximum) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%",
                  static_cast<double>(current) / static_cast<double>(maximum) * 100);
    return text;
}

void VelmoraMaintenanceBatteryViewController::viewDidLoad() {
    MaintenancePane::viewDidLoad();
    // This is the one place the flag falls, and nothing raises it again: a failed open counts as
    // no battery for the life of the pane.
    if (battery.open() != Battery::kIOReturnSuccess) hadBattery_ = false;
}

void VelmoraMaintenanceBatteryViewController::viewDidDisappear() {
    MaintenancePane::viewDidDisappear();
    invalidate(timer_);
}

void VelmoraMaintenanceBatteryViewController::setView() {
    // Comes before the rebuild, so that a second call does not leave an earlier timer running
    // beside the new one.
    invalidate(timer_);
    platform::View& pane = content();
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    std::string percent = AlternateStyling::displayText("No Battery");
    if (hadBattery_) {
        const auto maximum = battery.maxCapactiy().value_or(0);
        // A battery that gives no full charge has no percentage to show.
        percent = maximum > 0 ? percentText(battery.currentCapacity().value_or(0), maximum) : "-";
    }
    percentTextField = addLabel(pane, {30, 270, 520, 56}, percent, "maintanence_battery_percent_font",
                                platform::TextAlignment::center);
    // Without a battery neither the rows nor the timer are made, so setInfoView, which needs the
    // area, is not reached from here.
    if (!hadBattery_) return;
    // The rows stand from 40 below the area's foot up to 40 below its top.
    batteryInfoCustomView = platform::View::make({30, 60, 520, 200});
    pane.addSubview(batteryInfoCustomView);
    setInfoView();
    // The pane owns the timer, so a strong pointer in its callback would keep the pane alive for
    // good.
    std::weak_ptr<VelmoraMaintenanceBatteryViewController> weak = sharedAs<VelmoraMaintenanceBatteryViewController>();
    timer_ = RefreshTimer::scheduled(refreshInterval, [weak] {
        if (const auto self = weak.lock()) self->setInfoView();
    });
}

void VelmoraMaintenanceBatteryViewController::setInfoView() {
    platform::View& area = *batteryInfoCustomView;
    // Walks a copy, because removing a view changes the list of subviews being walked.
    for (const auto& view : std::vector(area.subviews())) view->removeFromSuperview();
    const auto& keys = MaintenanceBatteryViewController::batteryInfo();
    const double count = static_cast<double>(keys.size());
    const platform::Rect bounds = area.bounds();
    const std::string cycles = AlternateStyling::displayText(" Units");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const double width = bounds.width() / 2;
        const double height = bounds.height() / (count / 2);
        // Even indexes go to the right column, odd ones to the left, and pairs fill upward. With
        // eight keys in the 520 by 200 area a row is 260 wide and 200 / 4 = 50 high: key 0 lands
        // at x 260, y -40, and key 7 at x 0, y 3 * 50 - 40 = 110.
        const double x = i % 2 == 0 ? bounds.midX() : 0;
        auto row = platform::View::make({x, static_cast<double>(i / 2) * height - 40, width, height});
        const double labelWidth = width / 2 + 16;
        addLabel(*row, {0, 0, labelWidth, height}, AlternateStyling::displayText(keys[i]) + " :",
                 "maintanence_battery_info_title_font");
        addLabel(*row, {labelWidth, -1, width / 2, height},
                 MaintenanceBatteryViewController::reading(battery, keys[i], cycles),
                 "maintanence_battery_info_desc_font");
        row->setWantsLayer(true);
        row->layer()->setBackgroundColor(platform::Color::clear());
        area.addSubview(row);
    }
}

}  // namespace sweepora
