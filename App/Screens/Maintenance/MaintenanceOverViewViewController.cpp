#include "App/Screens/Maintenance/MaintenanceOverViewViewController.h"

namespace sweepora {

ScanFlow::Parameters MaintenanceOverViewViewController::flowParameters() const {
    ScanFlow::Parameters parameters = ToolKitScanPage::flowParameters();
    parameters.viewsWithoutScan = true;
    return parameters;
}

void MaintenanceOverViewViewController::showCategories(bool scanned) {
    // Before a scan the line stands, without a size.
    if (!scanned) return singleDone(-1, -1);
    ToolKitScanPage::showCategories(scanned);
}

}  // namespace sweepora
