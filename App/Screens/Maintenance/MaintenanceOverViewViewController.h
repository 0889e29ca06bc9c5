#pragma once
#include "App/Screens/Uninstaller/ToolKitScanPage.h"

namespace sweepora {

// The maintenance scan page in its toolkit window. Its button reads View before any scan too, so
// that the utility panes (battery, keep-awake, DNS) are reachable without one, and the Scan button
// beside it starts the first scan; View slides to the detail page. The summary line shows the
// running total.
class MaintenanceOverViewViewController : public ToolKitScanPage<ToolKitSuperViewController::statusEnum::rootView> {
protected:
    ScanFlow::Parameters flowParameters() const override;
    void showCategories(bool scanned) override;
    bool addsUp() const override { return true; }
};

}  // namespace sweepora
