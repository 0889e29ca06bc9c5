#pragma once
#include <memory>
#include <string>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Maintenance/MaintenanceRootScreen.h"
#include "App/Screens/Maintenance/MaintenceCommonTableCellView.h"
#include "Platform/AppKit/OutlineView.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"

namespace sweepora {

// The maintenance detail screen of the standard skin, a page of its toolkit window.
class MaintenanceRootViewController
    : public MaintenanceRootScreen<TopBarFolding<SystemJunkDetailViewController>, DetailDetailDD, MaintenanceRootLeftCategoryDD> {
public:
    std::shared_ptr<CleanWindowControllerProtocol> hostingWindow() const override { return hosting_.window(*this); }

    void updateView() override;
    void backAction() override;

protected:
    // The item rows are the maintenance row cells, each with its on/off button.
    std::string detailCellName() const override { return "MaintenceCommonTableCellView"; }
    void registerDetailCells(platform::OutlineView& outline) const override {
        MaintenceCommonTableCellView::registerIn(outline, detailCellName());
    }
    // What the removal took reads "Clean" and the bytes.
    std::string cleanedTitle() const override { return "Clean"; }

private:
    ToolKitHosting hosting_;
};

}  // namespace sweepora
