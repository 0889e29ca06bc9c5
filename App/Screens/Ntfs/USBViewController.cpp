#include "App/Screens/Ntfs/USBViewController.h"

#include <chrono>

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Service/Ntfs/NtfsDrivers.h"
#include "App/Service/Ntfs/VolumeEject.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/EnterCallBackTextField.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/Workspace.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

using hidetext::local;

constexpr platform::Size windowSize{480, 320};
struct Column {
    const char* identifier;
    const char* title;
    double width;
};
constexpr Column columns[] = {
    {"volumeCellID", "Volume", 200}, {"formatCellID", "Format", 140}, {"writeCellID", "Writable", 100}};

}  // namespace

USBViewController::USBViewController()
    : readVolumes([] { return VolumeEject::removableVolumes(); }),
      unmount(VolumeEject::standardUnmount),
      driverInstalled(NtfsDrivers::ntfs3gInstalled) {}

void USBViewController::loadView() {
    auto page = platform::View::make({{0, 0}, windowSize});
    topCustomView = platform::View::make({0, windowSize.height - 60, windowSize.width, 60});
    titleLabel = hidestyle::caption({20, windowSize.height - 46, windowSize.width - 40, 30});
    page->addSubview(topCustomView);
    page->addSubview(titleLabel);
    double x = 20;
    for (const auto& column : columns) {
        auto header = hidestyle::caption({x + 4, windowSize.height - 84, column.width - 8, 20});
        headerLabels.push_back(header);
        page->addSubview(header);
        x += column.width;
    }
    scrollTableView = platform::ScrollView::make({20, 76, windowSize.width - 40, windowSize.height - 164});
    writeTableView = platform::TableView::make({{0, 0}, scrollTableView->frame().size});
    for (const auto& column : columns) {
        writeTableView->addTableColumn(platform::TableColumn::make(column.identifier, column.width));
        hidestyle::textCells(*writeTableView, column.identifier, column.width, 4);
    }
    scrollTableView->setDocumentView(writeTableView);
    page->addSubview(scrollTableView);
    writeBtnBg = platform::View::make({windowSize.width / 2 - 150, 20, 140, 40});
    writeBtn = std::make_shared<WatchBtnView>(writeBtnBg->frame());
    flashBtnBg = platform::View::make({windowSize.width / 2 + 10, 20, 140, 40});
    flashBtn = std::make_shared<WatchBtnView>(flashBtnBg->frame());
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{writeBtnBg, writeBtn, flashBtnBg, flashBtn})
        page->addSubview(view);

    const std::weak_ptr<USBViewController> weak = sharedAs<USBViewController>();
    const auto on = [weak](void (USBViewController::*method)()) {
        return [weak, method](platform::Control&) {
            if (const auto self = weak.lock()) ((*self).*method)();
        };
    };
    writeBtn->action = on(&USBViewController::wirteAction);
    flashBtn->action = on(&USBViewController::flashAction);
    writeTableView->doubleAction = on(&USBViewController::doubleAction);
    platform::ViewController::setView(page);
}

void USBViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
    setView();
    getUSBInfo();
    const auto self = sharedAs<USBViewController>();
    writeTableView->setDataSource(self);
    writeTableView->setDelegate(self);
    reloadData();
    // Shown again without having left, the one timer goes on.
    invalidate(timer_);
    const std::weak_ptr<USBViewController> weak = self;
    timer_ = RefreshTimer::scheduled(std::chrono::seconds(3), [weak] {
        if (const auto page = weak.lock()) {
            page->getUSBInfo();
            page->reloadData();
        }
    });
}

void USBViewController::viewDidDisappear() {
    ToolKitSuperViewController::viewDidDisappear();
    invalidate(timer_);
    timer_.reset();
}

void USBViewController::setView() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
    topCustomView->setWantsLayer(true);
    topCustomView->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    titleLabel->setStringValue(local("NTFS"));
    UIUtil::setTextAttribute(*titleLabel, UIInfo::nsMyUI("top_select_btn_font"), platform::TextAlignment::center);
    for (std::size_t i = 0; i < headerLabels.size(); ++i) {
        headerLabels[i]->setStringValue(local(columns[i].title));
        UIUtil::setTextAttribute(*headerLabels[i], UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    }
    writeTableView->backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
    hidestyle::actionButton(*writeBtnBg, *writeBtn, local("Write"), "clean_junkfile_btnbg_gradual",
                            "clean_watch_click_button_font");
    hidestyle::actionButton(*flashBtnBg, *flashBtn, local("Eject"), "clean_junkfile_btnbg_gradual",
                            "clean_watch_click_button_font");
}

void USBViewController::getUSBInfo() { diskInfo = readVolumes(); }

void USBViewController::reloadData() {
    writeTableView->reloadData();
    // The selection follows the volume, wherever the new list puts it.
    std::set<int> kept;
    for (std::size_t row = 0; row < diskInfo.size(); ++row)
        if (selectedMountPath && diskInfo[row].mountPoint == *selectedMountPath) kept.insert(static_cast<int>(row));
    writeTableView->selectRowIndexes(kept, false);
}

std::shared_ptr<platform::View> USBViewController::viewFor(platform::TableView& table,
                                                           const platform::TableColumn* column, int row) {
    if (!column || row < 0 || static_cast<std::size_t>(row) >= diskInfo.size()) return nullptr;
    const auto cell = std::dynamic_pointer_cast<platform::TableCellView>(table.makeView(column->identifier));
    const auto text = cell ? cell->textField() : nullptr;
    if (!text) return cell;
    const auto& volume = diskInfo[static_cast<std::size_t>(row)];
    std::string shown;
    if (column->identifier == "volumeCellID") shown = volume.name();
    if (column->identifier == "formatCellID") shown = volume.fileSystemType;
    if (column->identifier == "writeCellID") shown = local(volume.writable ? "Yes" : "No");
    text->setStringValue(shown);
    text->toolTip = column->identifier == "volumeCellID" ? volume.mountPoint : shown;
    UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("detail_detail_title_font"), platform::TextAlignment::left);
    return cell;
}

bool USBViewController::shouldSelectRow(platform::TableView&, int row) {
    if (row >= 0 && static_cast<std::size_t>(row) < diskInfo.size())
        selectedMountPath = diskInfo[static_cast<std::size_t>(row)].mountPoint;
    return true;
}

void USBViewController::wirteAction() {
    if (driverInstalled()) {
        USBWindows::showGuide();
        return;
    }
    const auto link = platform::URL::fromString(SettingInfo::valueOf("ntfs-fuse_download_link"));
    if (link && EnterCallBackTextField::isWebLink(*link)) platform::Workspace::openURL(link->absoluteString());
}

void USBViewController::flashAction() {
    if (!selectedMountPath) return (void)UIUtil::dialogAlert(local("Please Choose Disk"), "");
    const auto mounted = readVolumes();
    const auto result = VolumeEject::eject(*selectedMountPath, mounted, unmount);
    if (result == VolumeEject::Result::gone) {
        UIUtil::dialogAlert(local("The disk is no longer mounted."), "");
        selectedMountPath.reset();
    } else if (result == VolumeEject::Result::failed) {
        UIUtil::dialogAlert(local("Eject failed: the disk is busy or you may not eject it."), "");
    }
    const std::weak_ptr<USBViewController> weak = sharedAs<USBViewController>();
    platform::DispatchQueue::main().asyncAfter(std::chrono::seconds(2), [weak] {
        if (const auto self = weak.lock()) {
            self->getUSBInfo();
            self->reloadData();
        }
    });
}

void USBViewController::doubleAction() {
    const int row = writeTableView->selectedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= diskInfo.size()) return;
    platform::Workspace::selectFile(
        platform::path::deletingLastComponent(diskInfo[static_cast<std::size_t>(row)].mountPoint));
}

}  // namespace sweepora
