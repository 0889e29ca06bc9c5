#pragma once
#include "App/Alternate/Maintenance/VelmoraMaintenanceDetailDD.h"
#include "App/Alternate/Results/Lists/VelmoraDetailCategoryDD.h"
#include "App/Alternate/Results/VelmoraCleanDetailViewController.h"
#include "App/Screens/Maintenance/MaintenanceRootScreen.h"

namespace sweepora {

// The maintenance categories in this skin's category rows.
using VelmoraMaintenanceRootLeftCategoryDD = MaintenanceCategoryRows<VelmoraDetailCategoryDD>;

// The maintenance root screen of the alternate skin: the categories, the items with their switches
// and the utility panes in this skin's result layout, reading the feature of the overview screen.
class VelmoraMaintanenceRootViewController
    : public MaintenanceRootScreen<VelmoraCleanDetailViewController, VelmoraMaintenanceDetailDD,
                             VelmoraMaintenanceRootLeftCategoryDD> {
public:
    static constexpr const char* overviewIdentifier = "VelmoraMaintanenceOverViewController";
    static constexpr const char* identifier = "VelmoraMaintanenceRootViewController";

    // The categories' own boxes tick them: the screen has no left Select All.
    void loadView() override;
    void hideFeature() override;
    // Only the items' removal: the other panes carry their own buttons.
    void bottomAction() override;
    // Back to the overview screen.
    void backAction() override;

protected:
    std::shared_ptr<MaintenanceTabViewController> makePanes() const override;
    // The bottom button, titled Clean, only for the items.
    void showBottomBar(int pane) override;
};

}  // namespace sweepora
