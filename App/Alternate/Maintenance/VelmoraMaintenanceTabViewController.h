#pragma once
#include "App/Screens/Maintenance/MaintenanceTabViewController.h"

namespace sweepora {

// This skin's pane container: the shared container with this skin's battery, keep-awake and DNS
// panes, which carry their own buttons.
class VelmoraMaintenanceTabViewController : public MaintenanceTabViewController {
protected:
    void addPanes() override;
};

}  // namespace sweepora
