#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/System/Volumes.h"

namespace sweepora {

// The mounted removable volumes, with their format and whether they are writable, read again every
// 3 seconds. Eject unmounts the volume the user selected, known by its mount path, so a list that
// changed meanwhile never ejects another one; a double-click shows the volume's folder. Write opens
// the install guide when the driver is there, else the FUSE download.
class USBViewController : public ToolKitSuperViewController,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
public:
    std::shared_ptr<platform::ScrollView> scrollTableView;
    std::shared_ptr<platform::TableView> writeTableView;
    std::shared_ptr<WatchBtnView> writeBtn, flashBtn;
    std::shared_ptr<platform::View> topCustomView, writeBtnBg, flashBtnBg;
    std::shared_ptr<platform::TextField> titleLabel;
    std::vector<std::shared_ptr<platform::TextField>> headerLabels;

    // The volumes shown, greatest mount path first.
    std::vector<platform::Volume> diskInfo;
    // The mount path of the volume last selected; none until one is.
    std::optional<std::string> selectedMountPath;
    // Where the volumes and the driver come from; the system's unless a test says otherwise.
    std::function<std::vector<platform::Volume>()> readVolumes;
    std::function<bool(const platform::Volume&)> unmount;
    std::function<bool()> driverInstalled;

    USBViewController();

    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;

    void getUSBInfo();
    void reloadData();
    void wirteAction();
    void flashAction();
    void doubleAction();
    bool hasTimer() const { return timer_ && timer_->isValid(); }

    int numberOfRows(platform::TableView&) override { return static_cast<int>(diskInfo.size()); }
    double heightOfRow(platform::TableView&, int) override { return 20; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn* column,
                                            int row) override;
    bool shouldSelectRow(platform::TableView& table, int row) override;

private:
    void setView();
    std::optional<RefreshTimer> timer_;
};

}  // namespace sweepora
