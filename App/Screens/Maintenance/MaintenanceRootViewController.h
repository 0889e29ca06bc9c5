#pragma once
#include <memory>
#include <string>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Service/Maintenance/HelperAnswer.h"

namespace sweepora {

class MaintenanceTabViewController;

// The maintenance detail screen: the categories on the left; on the right the items of an item
// category (each with its switch) or the pane of a utility category (battery, keep-awake, DNS),
// chosen by the category's kind. The bottom button does the shown pane's work: remove the ticked
// items (confirmed, through the clean flow), start or stop keeping awake, flush the DNS cache.
class MaintenanceRootViewController : public SystemJunkDetailViewController {
public:
    std::shared_ptr<CleanWindowControllerProtocol> hostingWindow() const override { return hosting_.window(*this); }

    void loadView() override;
    void viewWillAppear() override;
    // A keep-awake run ends with the window that shows it.
    void viewDidDisappear() override;
    void updateView() override;
    void backAction() override;

    std::shared_ptr<MaintenanceTabViewController> panes() const { return panes_; }
    // The category the right side shows, from the window's feature; none when it has none.
    const CategoryInfo* currentMaintenanceCategory() const;
    // The pane of the current category (0 items, 1 battery, 2 keep-awake, 3 DNS), -1 for none.
    int currentPane() const;

    // Shows and titles the bottom controls for the current pane.
    void hideFeature();
    // The bottom button.
    void bottomAction();
    // Shows a pane's message on the size line; callable from any thread.
    void DNSupdateCleanSizeText(const std::string& desc);

    // Switches the item on or off through the helper.
    void startOrCloseAction(DetailInfo& node);
    // Where requests to the helper go; tests put a stand-in there.
    void setSender(HelperAnswer::Sender sender) { sender_ = std::move(sender); }

protected:
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
    void categoryShown() override;
    void selectionChanged() override;

private:
    void setItemControlsHidden(bool hidden);
    void titleButton(const std::string& title);

    ToolKitHosting hosting_;
    std::shared_ptr<MaintenanceTabViewController> panes_;
    HelperAnswer::Sender sender_ = HelperAnswer::throughBroker();
    // The DNS pane's last message on the size line.
    std::string paneMessage_;
    std::shared_ptr<MaintenanceRootViewController> self() const;
};

}  // namespace sweepora
