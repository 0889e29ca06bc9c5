#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Screens/Clean/Flow/ToolKitWindowLink.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"

namespace sweepora {

// The privacy cleaner's result page: the browsers found on the left, their trace kinds with the
// records on the right, ticks, sort and Clean through the privacy engine, with the junk result
// screen's look. What a scan could not read shows under the browser's name; what a clean could not
// reach is said in an alert, and those records stay listed. Back slides to the scan page.
class PrivateDetailViewController : public TopBarFolding<SystemJunkDetailViewController> {
public:
    void loadView() override;
    void viewWillAppear() override;
    void setView() override;
    void updateView() override;
    void backAction() override;

protected:
    std::string detailCellName() const override { return "PrivacyDetailCellView"; }
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
    CleanSession::Starter cleanStarter() override;
    CleanSession::Rebuild cleanRebuild() const override;
    void categoryShown() override;

private:
    void showProblems();
    std::shared_ptr<ToolKitWindowLink> link_;
};

}  // namespace sweepora
