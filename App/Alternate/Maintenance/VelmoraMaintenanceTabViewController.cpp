/*
 * Fills the shared container with newly made battery, keep-awake and DNS panes, added in that
 * order; the container gets the only strong pointer this code makes to each of them.
 */
#include "App/Alternate/Maintenance/VelmoraMaintenanceTabViewController.h"

#include "App/Alternate/Maintenance/VelmoraMaintenanceBatteryViewController.h"
#include "App/Alternate/Maintenance/VelmoraMaintenanceDNSViewController.h"
#include "App/Alternate/Maintenance/VelmoraMaintenanceSleepViewController.h"

namespace sweepora {

void VelmoraMaintenanceTabViewController::addPanes() {
    addChildTab(std::make_shared<VelmoraMaintenanceBatteryViewController>());
    addChildTab(std::make_shared<VelmoraMaintenanceSleepViewController>());
    addChildTab(std::make_shared<VelmoraMaintenanceDNSViewController>());
}

}  // namespace sweepora
