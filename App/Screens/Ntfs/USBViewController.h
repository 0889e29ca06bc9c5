#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Ntfs/VolumeWindowScreen.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The mounted removable volumes, with their format and whether they are writable, read again every
// 3 seconds; Eject and the double-click as every volume window has them. Write opens the install
// guide when the driver is there, else the FUSE download.
class USBViewController : public VolumeWindowScreen<ToolKitSuperViewController> {
public:
    std::shared_ptr<platform::ScrollView> scrollTableView;
    std::shared_ptr<WatchBtnView> writeBtn, flashBtn;
    std::shared_ptr<platform::View> topCustomView, writeBtnBg, flashBtnBg;
    std::shared_ptr<platform::TextField> titleLabel;
    std::vector<std::shared_ptr<platform::TextField>> headerLabels;

    // Whether the driver is there; the system's answer unless a test says otherwise.
    std::function<bool()> driverInstalled;

    USBViewController();

    void loadView() override;
    void viewWillAppear() override;

    void wirteAction();

    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn* column,
                                            int row) override;

protected:
    bool translatesAlerts() const override { return false; }

private:
    // None of the window's texts is translated: a change of language leaves it as it is.
    void setView();
};

}  // namespace sweepora
