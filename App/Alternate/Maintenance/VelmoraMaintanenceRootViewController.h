#pragma once
#include "App/Alternate/Maintenance/VelmoraMaintenanceDetailDD.h"
#include "App/Alternate/Results/VelmoraCleanDetailViewController.h"
#include "App/Screens/Maintenance/MaintenanceRootScreen.h"

namespace sweepora {

// The maintenance root screen of the alternate skin: the categories, the items with their switches
// and the utility panes in this skin's result layout, reading the feature of the overview screen.
class VelmoraMaintanenceRootViewController
    : public MaintenanceRootScreen<VelmoraCleanDetailViewController, VelmoraMaintenanceDetailDD> {
public:
    static constexpr const char* overviewIdentifier = "VelmoraMaintanenceOverViewController";
    static constexpr const char* identifier = "VelmoraMaintanenceRootViewController";

    void loadView() override;
    void hideFeature() override;
    // Back to the overview screen.
    void backAction() override;
};

}  // namespace sweepora
