#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Ntfs/USBDetailLists.h"
#include "App/Screens/Status/Common/RefreshTimer.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Service/Ntfs/NtfsWriter.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/DestinationView.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// The NTFS disk browser: the mounted NTFS disks on the left, the chosen disk's top-level items on
// the right, and the drop area of the file to write. Write makes the chosen disk writable through
// the helper and copies the file onto it; on that disk ticked items can then be deleted, and
// Unmount (or leaving the page) takes the writable mount down again. The writable disk is the
// writer's, known by its device, so a reordered or shortened disk list never aims at another disk.
// While shown, the page follows what is mounted.
// The header searches and sorts the chosen disk's items, its box ticks the items shown and the
// size line sums what is ticked, because a header left only styled would show a search, an order, a
// tick or a size the list does not have: a failure shown as success.
class USBDetailViewController : public TopBarFolding<ToolKitSuperViewController>,
                                public DetailCategoryDDProtocol,
                                public DestinationViewDelegate,
                                public SwitchLanguageProtocol {
public:
    std::shared_ptr<platform::TableView> categoryTableView;
    std::shared_ptr<platform::ScrollView> categoryScrollView;
    std::shared_ptr<OutlineView> detailOutlineView;
    std::shared_ptr<platform::ScrollView> detailScrollView;
    std::shared_ptr<platform::View> leftTopCustomView, rightTopCustomView, rightBottomCustomView;
    std::shared_ptr<CheckBtn> rightDetailBtn;
    std::shared_ptr<platform::TextField> rightDetailSelectTextField;
    std::shared_ptr<platform::TextField> cleanSizeTextField;
    std::shared_ptr<platform::SearchField> searchField;
    std::shared_ptr<platform::PopUpButton> sortBtn;
    std::shared_ptr<platform::View> cleanBtnBg, addBtnBg, umountBtnBg;
    std::shared_ptr<BtnView> cleanBtn, addBtn;
    std::shared_ptr<WatchBtnView> unmountBtn;
    std::shared_ptr<platform::Button> backBtn;
    std::shared_ptr<HomeBackView> homeBtn;
    std::shared_ptr<platform::TextField> featureTextField;
    std::shared_ptr<platform::ImageView> logoImageView;
    std::shared_ptr<platform::View> topDropView;
    std::shared_ptr<platform::ImageView> dropImageViews;
    std::shared_ptr<platform::TextField> dropTitleLabel, dropPathLabel;
    std::shared_ptr<DestinationView> destinationView;

    std::shared_ptr<USBDetailCategoryDD> categoryTableDD;
    std::shared_ptr<USBDetailDetailDD> detailOutlineDD;
    std::optional<platform::URL> currentSelectURL;  // the file of the next write
    std::vector<USBModelsPtr> usbCategory;          // the disks, as last read
    // Reads the mounted NTFS disks; the mount table unless a test says otherwise.
    std::function<std::vector<USBModelsPtr>()> readDisks;
    // The mount table's text, read while the page is shown to see when mounts change; the kernel's
    // unless a test says otherwise.
    std::function<std::string()> readMountTable;
    // The write flow; a test may give it its own world before the page is used.
    std::shared_ptr<NtfsWriter> writer;

    USBDetailViewController();

    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }
    void processURL(const std::vector<platform::URL>& urls) override;
    void SwitchLanguage() override {
        setView();
        initData();
    }

    void loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;

    void setView();
    void initData();
    // Reads the disks again when the mount table changed since they were read (or when `always`):
    // a disk let go elsewhere (the volume window's Eject, the stick pulled out) leaves the list,
    // and the writable disk with it; the list and its ticks stay while the same devices are mounted.
    void followMounts(bool always = false);
    void reloadTableView();
    void reloadDetailOutlineView();
    void recoveryDropView();
    // Write: the chosen file onto the chosen disk.
    void addAction();
    // A row's box: ticks an item of the writable disk.
    void rightDetailCtion(CheckBtn& box, DetailInfo& item);
    // The select-all box: ticks the items shown of the writable disk.
    void rightDetailAction();
    void searchAction();
    void sortAction();
    // Delete: removes the ticked items of the writable disk, once confirmed.
    void cleanAction();
    void umountAction();
    // Takes the writable mount down; the user hears of it when `isShowAlert`.
    void unmountDisk(bool isShowAlert);
    void backAction();
    void backHomeAction();

    // The chosen disk; none when the list is empty.
    USBModelsPtr currentDisk() const;

private:
    void setButtonsEnabled(bool enabled);
    void writeEnded(NtfsWriter::Outcome outcome);
    // Reads the writable disk's entry again from the writable mount, then redraws both lists.
    void refreshWritableDisk();
    bool currentIsWritable() const;
    // The select-all box and its label from the items shown.
    void refreshRightBox();
    // The size line: the bytes of the disk's ticked items, summed off the main thread.
    void refreshSelectedSize();
    void showSelectedSize(std::int64_t bytes);
    int currentCategoryIndex_ = 0;
    std::string mountTableSeen_;  // the mount table when the disks were last read
    std::optional<RefreshTimer> mountWatch_;
    // Counts the sums asked for: only the latest one is made and shown, one at a time.
    std::shared_ptr<std::atomic<std::uint64_t>> sizeAsked_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    platform::DispatchQueue sizeQueue_ = platform::DispatchQueue::serial("ntfs.selected-size");
};

}  // namespace sweepora
