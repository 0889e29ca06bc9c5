/*
 * Keeps the right-hand panes as tabs whose order must match the pane numbers. loadView makes the
 * view and adds an empty tab, then addPanes appends the others; updateView later selects one by
 * index, and the typed getters look panes up by the same numbers.
 */
#include "App/Screens/Maintenance/MaintenanceTabViewController.h"

#include "App/Screens/Maintenance/MaintenanceBatteryViewController.h"
#include "App/Screens/Maintenance/MaintenanceDNSViewController.h"
#include "App/Screens/Maintenance/MaintenanceSleepViewController.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

const std::map<CategoryKind, int>& MaintenanceTabViewController::type() {
    // These numbers repeat itemPane, batteryPane, sleepPane and dnsPane, and must change together
    // with them.
    static const std::map<CategoryKind, int> panes{
        {CategoryKind::Clean, 0}, {CategoryKind::Battery, 1}, {CategoryKind::Sleep, 2}, {CategoryKind::DNS, 3}};
    return panes;
}

void MaintenanceTabViewController::loadView() {
    platform::ViewController::setView(platform::View::make({0, 0, 580, 356}));
    // The empty controller takes index 0, which moves battery to 1, keep-awake to 2 and DNS to 3.
    addChildTab(std::make_shared<platform::ViewController>());
    addPanes();
}

void MaintenanceTabViewController::addPanes() {
    addChildTab(std::make_shared<MaintenanceBatteryViewController>());
    addChildTab(std::make_shared<MaintenanceSleepViewController>());
    addChildTab(std::make_shared<MaintenanceDNSViewController>());
}

std::shared_ptr<MaintenanceBatteryViewController> MaintenanceTabViewController::battery() const {
    return pane<MaintenanceBatteryViewController>(batteryPane);
}

std::shared_ptr<MaintenanceSleepViewController> MaintenanceTabViewController::sleep() const {
    return pane<MaintenanceSleepViewController>(sleepPane);
}

std::shared_ptr<MaintenanceDNSViewController> MaintenanceTabViewController::dns() const {
    return pane<MaintenanceDNSViewController>(dnsPane);
}

void MaintenanceTabViewController::updateView(int tabSelectIndex) {
    if (tabSelectIndex < 0 || tabSelectIndex >= static_cast<int>(tabViewItems().size())) return;
    view()->setHidden(tabSelectIndex == itemPane);
    // Compared before the selection changes; afterwards the two indexes would be equal and a move
    // could not be told.
    const bool moved = tabSelectIndex != selectedTabViewItemIndex();
    setSelectedTabViewItemIndex(tabSelectIndex);
    // A pane newly shown has just rebuilt itself on appearing.
    if (!moved || !isAppeared())
        if (const auto pane = std::dynamic_pointer_cast<MaintenancePane>(selectedViewController()))
            if (pane->isViewLoaded()) pane->viewWillAppear();
}

}  // namespace sweepora
