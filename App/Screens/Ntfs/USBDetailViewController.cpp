/*
 * Runs the NTFS disk page: disks on the left, the chosen disk's items on the right, and a drop bar
 * for writing a file. Appearing styles the views, reads the disks and starts a timer that follows
 * the mount table; disappearing stops it. A row click sets the current index and reloads the
 * items, the select-all box and the size total. Write, delete and unmount go to the writer, which
 * answers by callback; the buttons go off when a job starts and on when it ends. Ticks live in the
 * items, and the views are redrawn from them.
 */
#include "App/Screens/Ntfs/USBDetailViewController.h"

#include <algorithm>

#include "App/Screens/Clean/Detail/ResultPanes.h"
#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Clean/Flow/CleanTexts.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Hide/ToolKitLandingPage.h"
#include "App/Screens/Ntfs/VolumeWindowScreen.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Service/Ntfs/USBServices.h"
#include "App/Service/Scan/FolderSizes.h"
#include "App/Shell/Base/SelectAllRule.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Path.h"

namespace sweepora {

namespace {

using hidetext::local;

// loadView lays its frames out for this size, and the autoresizing masks set there take over when
// the page is given another. The right side takes what the left leaves: 900 - 320 = 580.
constexpr platform::Size pageSize{900, 540};
constexpr double dropBarHeight = 80;
constexpr double leftWidth = 320;
constexpr double rightWidth = pageSize.width - leftWidth;

}  // namespace

namespace {
// How often the shown page looks at the mount table: a read of one kernel table, and nothing more
// while it stays the same.
constexpr std::chrono::seconds mountWatchInterval(2);
}  // namespace

// The two readers are stored callables, so the rest of the page never names where disks and mounts
// come from. A mount table that cannot be read becomes an empty string, which followMounts
// compares like any other table.
USBDetailViewController::USBDetailViewController()
    : readDisks([] { return USBServices::getNTFSInfo(); }),
      readMountTable([] { return platform::FileManager::contentsOfFile("/proc/self/mountinfo").value_or(""); }),
      writer(NtfsWriter::make()) {}

// Makes, places and connects the views. Their styling and the disk data come later, from setView
// and initData, when the page appears.
void USBDetailViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    // Y grows upwards, so places near the top are written as top minus a distance. The back button
    // starts at 540 - 46 = 494 and is 32 high, which leaves 14 above it.
    constexpr double top = pageSize.height;
    leftTopCustomView = platform::View::make({0, top - 100, leftWidth, 100});
    backBtn = platform::Button::make({16, top - 46, 32, 32});
    homeBtn = std::make_shared<HomeBackView>(platform::Rect{56, top - 46, 32, 32});
    logoImageView = platform::ImageView::make({leftWidth - 64, top - 88, 48, 48});
    featureTextField = hidestyle::caption({16, top - 88, 220, 30});
    categoryTableView = platform::TableView::make();
    // The identifier must be the one reloadTableView gives to USBDetailCategoryDD, which asks the
    // table for its cells by that name.
    USBDetailCategoryCellView::registerIn(*categoryTableView, "USBDetailCategoryCellView");
    categoryScrollView = hidestyle::scrolledTable({0, dropBarHeight, leftWidth, top - 100 - dropBarHeight},
                                                  categoryTableView, "Category");

    rightTopCustomView = platform::View::make({leftWidth, top - 44, rightWidth, 44});
    rightDetailBtn = CheckBtn::box({leftWidth + 16, top - 31, 18, 18});
    rightDetailSelectTextField = hidestyle::caption({leftWidth + 42, top - 32, 200, 20});
    sortBtn = platform::PopUpButton::make({572, top - 34, 112, 24});
    ResultPanes::addSortItems(*sortBtn, {"Name", "Date"});
    searchField = platform::SearchField::make({692, top - 36, 192, 28});
    detailOutlineView = std::make_shared<OutlineView>();
    DetailDetailCellView::registerIn(*detailOutlineView, "DetailDetailCellView");
    // Starts at y = 140, above the size row, and is 540 - 44 - 80 - 60 = 356 high, so it ends at
    // 496, where the right top bar begins.
    detailScrollView = hidestyle::scrolledTable(
        {leftWidth, dropBarHeight + 60, rightWidth, top - 44 - dropBarHeight - 60}, detailOutlineView, "Detail");
    rightBottomCustomView = platform::View::make({leftWidth, dropBarHeight, rightWidth, 60});
    cleanSizeTextField = hidestyle::caption({leftWidth + 16, dropBarHeight + 20, 300, 20});
    cleanBtnBg = platform::View::make({744, dropBarHeight + 10, 140, 40});
    cleanBtn = std::make_shared<BtnView>(platform::Rect{744, dropBarHeight + 10, 140, 40});

    topDropView = platform::View::make({16, 4, 868, 72});
    dropImageViews = platform::ImageView::make({28, 16, 48, 48});
    dropTitleLabel = hidestyle::caption({88, 42, 460, 24});
    dropTitleLabel->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    dropPathLabel = hidestyle::caption({88, 16, 460, 22});
    dropPathLabel->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    // Covers the drop picture and both labels but ends at x = 568, short of the Write button at
    // 584.
    destinationView = std::make_shared<DestinationView>(platform::Rect{16, 4, 552, 72});
    addBtnBg = platform::View::make({584, 20, 140, 40});
    addBtn = std::make_shared<BtnView>(platform::Rect{584, 20, 140, 40});
    umountBtnBg = platform::View::make({736, 20, 140, 40});
    unmountBtn = std::make_shared<WatchBtnView>(platform::Rect{736, 20, 140, 40});

    // The order matters where frames overlap, as a later subview lies over an earlier one. Each
    // button follows its background, and the destination view follows the card, the picture and
    // the labels it covers.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{leftTopCustomView,
                                                                         backBtn,
                                                                         homeBtn,
                                                                         logoImageView,
                                                                         featureTextField,
                                                                         categoryScrollView,
                                                                         rightTopCustomView,
                                                                         rightDetailBtn,
                                                                         rightDetailSelectTextField,
                                                                         sortBtn,
                                                                         searchField,
                                                                         detailScrollView,
                                                                         rightBottomCustomView,
                                                                         cleanSizeTextField,
                                                                         cleanBtnBg,
                                                                         cleanBtn,
                                                                         topDropView,
                                                                         dropImageViews,
                                                                         dropTitleLabel,
                                                                         dropPathLabel,
                                                                         destinationView,
                                                                         addBtnBg,
                                                                         addBtn,
                                                                         umountBtnBg,
                                                                         unmountBtn})
        page->addSubview(view);
    // A taller page (the window's top bar put away, or a larger window) stretches the lists and keeps
    // the headings at the top, the drop bar and the buttons at the bottom; a wider one widens the
    // items and the drop bar, the sort, the search and the buttons keeping to its right.
    for (const auto& top :
         std::vector<std::shared_ptr<platform::View>>{leftTopCustomView, backBtn, homeBtn, logoImageView,
                                                      featureTextField, rightDetailBtn, rightDetailSelectTextField})
        top->autoresizingMask = platform::viewMinYMargin;
    rightTopCustomView->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin;
    sortBtn->autoresizingMask = searchField->autoresizingMask = platform::viewMinXMargin | platform::viewMinYMargin;
    categoryScrollView->autoresizingMask = platform::viewHeightSizable;
    detailScrollView->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             rightBottomCustomView, topDropView, dropTitleLabel, dropPathLabel, destinationView})
        view->autoresizingMask = platform::viewWidthSizable;
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{cleanBtnBg, cleanBtn, addBtnBg, addBtn, umountBtnBg, unmountBtn})
        view->autoresizingMask = platform::viewMinXMargin;

    const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
    // Turns a method without arguments into a control action. The controller owns the controls, so
    // a strong pointer inside an action would keep the two alive through each other.
    const auto on = [weak](void (USBDetailViewController::*method)()) {
        return [weak, method](platform::Control&) {
            if (const auto self = weak.lock()) ((*self).*method)();
        };
    };
    backBtn->action = on(&USBDetailViewController::backAction);
    homeBtn->action = on(&USBDetailViewController::backHomeAction);
    addBtn->action = on(&USBDetailViewController::addAction);
    cleanBtn->action = on(&USBDetailViewController::cleanAction);
    unmountBtn->action = on(&USBDetailViewController::umountAction);
    rightDetailBtn->action = on(&USBDetailViewController::rightDetailAction);
    searchField->action = on(&USBDetailViewController::searchAction);
    sortBtn->action = on(&USBDetailViewController::sortAction);
    destinationView->delegate = std::make_shared<WeakDestinationDelegate<USBDetailViewController>>(weak);
    // Named through the base class because this class's own setView, which takes no argument,
    // hides the one that takes a view.
    platform::ViewController::setView(page);
}

void USBDetailViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setView();
    initData();
    // The destination view is set to take files and not folders. processURL checks what arrives
    // once more.
    destinationView->canChooseFile = true;
    destinationView->canCHooseFolder = false;
    destinationView->setup();
    // An earlier timer is ended first, so that appearing twice without a disappearance between
    // does not leave two of them running.
    invalidate(mountWatch_);
    mountWatch_ = RefreshTimer::scheduled(
        mountWatchInterval, [weak = std::weak_ptr<USBDetailViewController>(sharedAs<USBDetailViewController>())] {
            if (const auto self = weak.lock()) self->followMounts();
        });
}

// The timer ends here and is made again in viewWillAppear, so no mount checks are scheduled while
// the page is away. The unmount passes false, which keeps its result dialog from opening over
// another page.
void USBDetailViewController::viewDidDisappear() {
    ToolKitSuperViewController::viewDidDisappear();
    invalidate(mountWatch_);
    // Leaving takes the writable mount down, unless a copy still needs it.
    if (writer->writableDevice() && !writer->isBusy()) unmountDisk(false);
}

void USBDetailViewController::setView() {
    hidestyle::listPanes({*leftTopCustomView, *rightTopCustomView, *rightBottomCustomView, *categoryTableView,
                          *categoryScrollView, *detailScrollView, *detailOutlineView});
    // With no feature found for this page, the heading is left blank.
    const auto shown = ToolKitLandingPage::featureOf(*this);
    featureTextField->setStringValue(shown ? local(shown->title) : std::string());
    UIUtil::setTextAttribute(*featureTextField, UIInfo::nsMyUI("clean_detail_feature_font"), platform::TextAlignment::left);
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
    hidestyle::navigation(*backBtn, *homeBtn);
    logoImageView->setImage(platform::Image::named("logo"));
    setSearchTitle(*searchField);
    setSortTitle(*sortBtn, popUpItemName);
    setPopup(*sortBtn);
    sortBtn->showSelection();  // styling the items blanked the face
    hidestyle::actionButton(*cleanBtnBg, *cleanBtn, local("Delete"));
    hidestyle::actionButton(*addBtnBg, *addBtn, local("Write"));
    hidestyle::actionButton(*umountBtnBg, *unmountBtn, local("Unmount"));
    hidestyle::dropCard(*topDropView);
    recoveryDropView();
}

// Puts the placeholder texts and picture back and clears the tooltips that processURL filled. It
// touches the card's views alone: the chosen file is held in currentSelectURL, which writeEnded
// resets separately.
void USBDetailViewController::recoveryDropView() {
    dropImageViews->setImage(platform::Image::named("DropFile"));
    dropTitleLabel->setStringValue(local("File Name"));
    dropTitleLabel->toolTip.clear();
    UIUtil::setTextAttribute(*dropTitleLabel, UIInfo::nsMyUI("hide_topdropview_filename_font"));
    dropPathLabel->setStringValue(local("File Path"));
    dropPathLabel->toolTip.clear();
    UIUtil::setTextAttribute(*dropPathLabel, UIInfo::nsMyUI("hide_topdropview_filepath_font"));
}

void USBDetailViewController::initData() {
    // A writable mount an earlier run left is this page's writable disk again.
    writer->followMounts();
    // Read before the disks. A mount that changes between the two reads then differs from the
    // remembered table, and the next timer tick reads the disks again; the other way round that
    // change would go unnoticed.
    mountTableSeen_ = readMountTable();
    usbCategory = readDisks();
    // The disk list goes first because it creates categoryTableDD and settles the current index.
    // currentDisk needs both, and the item list is filled from currentDisk.
    reloadTableView();
    reloadDetailOutlineView();
}

// Brings the page up to date with the mounts and redraws it if the disks or the writable device
// changed. Passing always skips the comparison of the mount tables, but not the check for a busy
// writer.
void USBDetailViewController::followMounts(bool always) {
    // A write, a delete or an unmount reads the disks again itself when it ends.
    if (writer->isBusy()) return;
    std::string table = readMountTable();
    if (!always && table == mountTableSeen_) return;
    mountTableSeen_ = std::move(table);
    // A copy taken before the writer follows the mounts, since that call may change its device.
    // The comparison below needs the value from before.
    const auto writable = writer->writableDevice();
    writer->followMounts();
    auto disks = readDisks();
    // The same disks by their devices: a write moves its disk to the NTFS mount point, whose row the
    // write reads again itself, and the ticks made since stay.
    const auto same = [](const std::vector<USBModelsPtr>& a, const std::vector<USBModelsPtr>& b) {
        // The order counts as well as the ids: the same two disks listed the other way round are a
        // change, because rows are addressed by index. Lists of different lengths are never equal.
        return std::ranges::equal(a, b,
                                  [](const USBModelsPtr& x, const USBModelsPtr& y) { return x->diskId == y->diskId; });
    };
    // The writable device is compared too, as it can come or go while the list of disks stays the
    // same, and it decides whether items can be ticked.
    if (writable == writer->writableDevice() && same(disks, usbCategory)) return;
    usbCategory = std::move(disks);
    reloadTableView();
    reloadDetailOutlineView();
}

// Shows the present usbCategory in the disk table and selects the current row again. The list
// object is made on the first call and kept, so its click handler is installed once.
void USBDetailViewController::reloadTableView() {
    if (!categoryTableDD) {
        const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
        categoryTableDD = std::make_shared<USBDetailCategoryDD>("USBDetailCategoryCellView", weak);
        categoryTableDD->categoryClickEvent = [weak](int row) {
            // The change waits for the next turn of the main queue, so the item list is not
            // rebuilt in the middle of the table's handling of the click. The controller may be
            // gone by then, hence the second lock.
            platform::DispatchQueue::main().async([weak, row] {
                if (const auto self = weak.lock()) {
                    self->currentCategoryIndex_ = row;
                    self->reloadDetailOutlineView();
                }
            });
        };
        categoryTableView->setDelegate(categoryTableDD);
        categoryTableView->setDataSource(categoryTableDD);
    }
    // Kept aside before the reload, so the row restored below is the one that was current when the
    // method began.
    const int wanted = currentCategoryIndex_;
    categoryTableDD->reloadCategory(usbCategory);
    categoryTableView->reloadData();
    if (wanted < 0) return;
    // Disks can vanish between two reads. With two disks and the second current, wanted is 1; when
    // one disk is left, 1 >= 1 moves the index to 0. With no disks the index is 0 as well, and
    // currentDisk returns null.
    if (static_cast<std::size_t>(wanted) >= categoryTableDD->nFilterCategories.size()) {
        currentCategoryIndex_ = 0;
        return;
    }
    categoryTableDD->shouldSelectRow(*categoryTableView, wanted);
    categoryTableView->selectRowIndexes({wanted}, false);
}

// Null before the list exists, for a negative index and for one past the end, so callers can test
// the pointer instead of checking the index themselves.
USBModelsPtr USBDetailViewController::currentDisk() const {
    if (!categoryTableDD || currentCategoryIndex_ < 0 ||
        static_cast<std::size_t>(currentCategoryIndex_) >= categoryTableDD->nFilterCategories.size())
        return nullptr;
    return categoryTableDD->nFilterCategories[static_cast<std::size_t>(currentCategoryIndex_)];
}

// The common redraw after a row click, a tick, a search or a finished job. It loads the current
// disk's items, applies the sort, and last recomputes the select-all box and the size total from
// what was loaded.
void USBDetailViewController::reloadDetailOutlineView() {
    if (!detailOutlineDD) {
        detailOutlineDD = std::make_shared<USBDetailDetailDD>(std::vector<DetailInfoPtr>{}, "DetailDetailCellView");
        const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
        detailOutlineDD->checkClickEvent = [weak](CheckBtn& box, DetailInfo& item, DetailInfo*) {
            if (const auto self = weak.lock()) self->rightDetailCtion(box, item);
        };
        detailOutlineView->setDelegate(detailOutlineDD);
        detailOutlineView->setDataSource(detailOutlineDD);
    }
    const auto disk = currentDisk();
    // The item pointers are handed over, not copies of the items. No disk gives an empty list,
    // which removes the rows of the disk shown before.
    detailOutlineDD->reloadDetails(disk ? disk->files : std::vector<DetailInfoPtr>{});
    // The order chosen in the sort pop-up holds for every list shown.
    detailOutlineDD->sortData(detailOutlineDD->sortDirection, detailOutlineDD->sortBy);
    // The keyword goes from the list and from the field together, so that the field does not show
    // a search that is no longer applied. While a disk is shown, the typed text stays.
    if (!disk) {
        detailOutlineDD->filterDetails("");
        searchField->setStringValue("");
    }
    detailOutlineView->reloadData();
    refreshRightBox();
    refreshSelectedSize();
}

// The box and its label stand for the items the search lets through. The size total differs: it
// counts the ticked items of the whole disk, including those a search hides.
void USBDetailViewController::refreshRightBox() {
    std::vector<std::int64_t> states;
    for (const auto& item : detailOutlineDD ? detailOutlineDD->filterDetails_ : std::vector<DetailInfoPtr>{})
        states.push_back(item->state);
    const auto rule = SelectAllRule::over(states);
    rightDetailBtn->setState(rule.boxState);
    rightDetailSelectTextField->setStringValue(rule.labelText());
    UIUtil::setTextAttribute(*rightDetailSelectTextField, UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
}

void USBDetailViewController::refreshSelectedSize() {
    std::vector<std::string> ticked;
    if (const auto disk = currentDisk())
        for (const auto& item : disk->files)
            if (item->state == 1) ticked.push_back(item->url.path());
    // Raised before the empty case returns. If request 4 is still being summed when the last tick
    // is removed, the count becomes 5, 0 is shown at once, and request 4 finds 5 instead of 4 and
    // drops its result.
    const auto asked = ++*sizeAsked_;
    if (ticked.empty()) return showSelectedSize(0);
    // A ticked folder is walked, which may take long on a large volume; a sum asked for again
    // meanwhile makes the waiting ones needless.
    const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
    // The task takes its own copies of the paths, the request number and the counter's pointer, so
    // it can run and give up early without touching the controller from the background queue.
    sizeQueue_.async([weak, ticked = std::move(ticked), asked, latest = sizeAsked_] {
        if (*latest != asked) return;
        std::int64_t bytes = 0;
        for (const auto& path : ticked) {
            const auto values = platform::FileManager::resourceValues(path);
            // A path whose values cannot be read adds 0, a folder adds what lies below it, and a
            // file adds its size or 0 when none is known. A folder of 5000 bytes, a file of 200
            // and a vanished item make 5200.
            bytes += !values ? 0 : values->isDirectory ? FolderSizes::below(path) : values->fileSize.value_or(0);
        }
        platform::DispatchQueue::main().async([weak, bytes, asked, latest] {
            // Checked again on the main queue, because another request may have come in while the
            // sum was being made, and the page may have gone.
            const auto self = weak.lock();
            if (self && *latest == asked) self->showSelectedSize(bytes);
        });
    });
}

void USBDetailViewController::showSelectedSize(std::int64_t bytes) {
    cleanSizeTextField->setStringValue(local("Selection") + " " + ByteCount::fileText(bytes));
    UIUtil::setTextAttribute(*cleanSizeTextField, UIInfo::nsMyUI("detail_detail_size_textfiled_font"));
}

void USBDetailViewController::rightDetailAction() {
    if (!writer->writableDevice()) {
        // The box is back as it was before the person hears why.
        refreshRightBox();
        return (void)UIUtil::dialogAlert(local("Cann't Select Files"), "");
    }
    // When another disk than the writable one is shown, its items keep their states and the redraw
    // below puts the box back.
    if (currentIsWritable() && detailOutlineDD) {
        // During a search only the items shown, which are what the box stands for.
        const int state = CleanSelection::normalised(rightDetailBtn->state()) == platform::stateOn ? 1 : 0;
        for (const auto& item : detailOutlineDD->filterDetails_) item->state = state;
    }
    // Redrawn from the model, so a click on another disk shows the box as it was.
    reloadDetailOutlineView();
}

void USBDetailViewController::searchAction() {
    if (!detailOutlineDD) return;
    // The keyword is applied before the reload, so the select-all box is worked out from the items
    // that match it.
    detailOutlineDD->filterDetails(searchField->stringValue());
    reloadDetailOutlineView();
}

void USBDetailViewController::sortAction() {
    if (!detailOutlineDD) return;
    // Sorting changes the order of the rows but no ticks, so the table is reloaded without
    // recomputing the box or the size total.
    ResultPanes::chooseSort(*sortBtn, *detailOutlineDD, popUpItemName);
    detailOutlineView->reloadData();
}

void USBDetailViewController::processURL(const std::vector<platform::URL>& urls) {
    const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
    for (const auto& url : urls) {
        // Each file is handled in a turn of its own and overwrites the one before. Given a.txt, a
        // folder and b.txt, the card shows a.txt, then an alert appears for the folder, and b.txt
        // remains as the choice.
        platform::DispatchQueue::main().async([weak, url] {
            const auto self = weak.lock();
            if (!self) return;
            const auto path = url.path();
            // Refuses what is known not to be a regular file, such as a folder. The return leaves
            // an earlier choice and its card as they were.
            if (const auto values = platform::FileManager::resourceValues(path); values && !values->isRegularFile) {
                UIUtil::dialogAlert(local("Cann't choose this file!"), "");
                return;
            }
            self->dropTitleLabel->setStringValue(platform::path::lastComponent(path));
            self->dropTitleLabel->toolTip = platform::path::lastComponent(path);
            FileIcons::showIconOf(self->dropImageViews, path);
            UIUtil::setTextAttribute(*self->dropTitleLabel, UIInfo::nsMyUI("hide_topdropview_filename_font"));
            self->dropPathLabel->setStringValue(path);
            self->dropPathLabel->toolTip = path;
            UIUtil::setTextAttribute(*self->dropPathLabel, UIInfo::nsMyUI("hide_topdropview_filepath_font"));
            // Set once the check has passed. addAction reads this URL, not the labels, which are
            // for display.
            self->currentSelectURL = url;
        });
    }
}

// Switches the three buttons that start work for the writer together, so that while one job runs
// no second one can be started from here.
void USBDetailViewController::setButtonsEnabled(bool enabled) {
    for (const auto& button : std::vector<std::shared_ptr<platform::Button>>{addBtn, unmountBtn, cleanBtn})
        button->setEnabled(enabled);
}

void USBDetailViewController::addAction() {
    const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
    // write answers twice: at once with a refusal or none, and later, if it started, with the
    // outcome. The disk and the index both come from currentCategoryIndex_, and an index out of
    // range gives a null disk. With no file chosen, the path is empty.
    const auto refused =
        writer->write(currentDisk(), static_cast<std::size_t>(currentCategoryIndex_),
                      currentSelectURL ? currentSelectURL->path() : std::string(), [weak](NtfsWriter::Outcome outcome) {
                          if (const auto self = weak.lock()) self->writeEnded(outcome);
                      });
    switch (refused) {
        case NtfsWriter::Refusal::none:
            // Runs after write has returned, so this relies on the outcome arriving later. A
            // callback made inside write would turn the buttons on first, and this line would then
            // leave them off.
            return setButtonsEnabled(false);
        case NtfsWriter::Refusal::otherDisk:
            return (void)UIUtil::dialogAlert(local("Cann't Add file to this disk"), "");
        case NtfsWriter::Refusal::noDisk:
            return (void)UIUtil::dialogAlert(local("Please choose disk"), "");
        case NtfsWriter::Refusal::noFile:
            return (void)UIUtil::dialogAlert(local("Please Add Files"), "");
        case NtfsWriter::Refusal::busy:
            return;  // the buttons are off while a write runs
    }
}

// Ends a write that had started. The buttons come back first, whatever the outcome, and then the
// outcome decides whether the chosen file is kept.
void USBDetailViewController::writeEnded(NtfsWriter::Outcome outcome) {
    setButtonsEnabled(true);
    if (outcome == NtfsWriter::Outcome::enableFailed) {
        // The chosen file stays, so Write tries again.
        UIUtil::dialogAlert(local("Enable Failed"),
                            local(writer->failure().empty() ? "Please restart enable" : writer->failure()));
        return;
    }
    // A finished copy shows itself by the re-read list, without a dialog; another failure is told
    // with the writer's reason, if it has one. Both paths then clear the card and the choice, so
    // the next write needs a file to be chosen again.
    if (outcome == NtfsWriter::Outcome::copied)
        refreshWritableDisk();
    else
        UIUtil::dialogAlert(local("Error"), writer->failure().empty() ? "" : local(writer->failure()));
    recoveryDropView();
    currentSelectURL.reset();
}

// The disk's id has no directory part while the writer's device has: the id "sdb1" matches the
// device "/dev/sdb1". False as well when no disk is selected or none is writable.
bool USBDetailViewController::currentIsWritable() const {
    const auto disk = currentDisk();
    return disk && writer->writableDevice() && *writer->writableDevice() == "/dev/" + disk->diskId;
}

// The writable disk's row is re-read from the mount point, whichever disk is selected: re-reading the
// selected one would give another disk the written volume's items and free space.
void USBDetailViewController::refreshWritableDisk() {
    for (std::size_t row = 0; row < usbCategory.size(); ++row)
        if (writer->writableDevice() && *writer->writableDevice() == "/dev/" + usbCategory[row]->diskId)
            USBServices::getNTFSFolderInfo(row, usbCategory);
    // The disk list holds its own copy of the vector, so it has to be given usbCategory again
    // before the new items and free space can show.
    reloadTableView();
    reloadDetailOutlineView();
}

// Handles a click on one item's box, in three cases. With no writable disk it shows an alert; on
// the writable disk it stores the tick; on another disk it changes nothing and says nothing.
void USBDetailViewController::rightDetailCtion(CheckBtn& box, DetailInfo& item) {
    if (!writer->writableDevice()) {
        UIUtil::dialogAlert(local("Cann't Select Files"), "");
    } else if (currentIsWritable()) {
        // An item has no children to be partly ticked: a click ticks it or unticks it.
        item.state = CleanSelection::normalised(box.state()) == platform::stateOn ? 1 : 0;
    }
    // Redrawn from the model, so a refused tick shows unticked again.
    reloadDetailOutlineView();
}

void USBDetailViewController::cleanAction() {
    // The disk may have gone since it was listed: asked about, its files would be removed from
    // nowhere.
    const bool wasWritable = writer->writableDevice().has_value();
    // Passing true has the disks read even if the mount table looks unchanged, so the test below
    // does not rest on the timer's last look, which may be two seconds old.
    followMounts(true);
    if (!writer->writableDevice())
        return (void)UIUtil::dialogAlert(local(wasWritable ? "The disk is no longer mounted." : "Cann't Select File"),
                                         "");
    if (!UIUtil::dialogOKCancel(local("Are you sure to delete files?"),
                                local("You will delete this file and cannot recover this it.")))
        return;
    // Taken after the question is answered, so it is the disk selected at that point and not one
    // remembered from before the dialog.
    const auto disk = currentDisk();
    const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
    // False means that no deletion started and no callback will come, so the method returns with
    // the buttons still on. Once started, the callback turns them on, re-reads the disk and lists
    // the items that could not be removed, if there are any.
    if (!disk || !writer->deleteTicked(*disk, [weak](const std::vector<RemovalFailure>& kept) {
            if (const auto self = weak.lock()) {
                self->setButtonsEnabled(true);
                self->refreshWritableDisk();
                if (!kept.empty()) UIUtil::dialogAlert(CleanTexts::notRemovedTitle(), CleanTexts::notRemovedText(kept));
            }
        }))
        return;
    setButtonsEnabled(false);
}

void USBDetailViewController::umountAction() {
    const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
    // Put off to the next turn of the main queue, so the button's click is over before the unmount
    // starts.
    platform::DispatchQueue::main().async([weak] {
        if (const auto self = weak.lock()) self->unmountDisk(true);
    });
}

// Serves the button, which wants the result told, and viewDidDisappear, which does not. When the
// writer starts nothing, the buttons stay as they are; otherwise they are off until the callback.
void USBDetailViewController::unmountDisk(bool isShowAlert) {
    const std::weak_ptr<USBDetailViewController> weak = sharedAs<USBDetailViewController>();
    if (!writer->unmount([weak, isShowAlert](bool down, const std::string& why) {
            const auto self = weak.lock();
            if (!self) return;
            self->setButtonsEnabled(true);
            // A busy volume refuses the unmount: saying it went down would leave the person pulling
            // out a disk that is still mounted.
            if (isShowAlert)
                UIUtil::dialogAlert(local(down ? "Unmount finished! Please re-mount the disk on 'disk utility' tool."
                                               : "Unmount failed: the disk is busy or you may not unmount it."),
                                    down ? std::string() : local(why));
            // The disks are read again after a successful unmount. A refused one leaves the list
            // and its ticks as they were, so the person can try again.
            if (down) self->initData();
        }))
        return;
    setButtonsEnabled(false);
}

void USBDetailViewController::backAction() {
    // The slide takes the feature's title, and an empty one when no feature is found for this
    // page.
    const auto shown = ToolKitLandingPage::featureOf(*this);
    ToolKitHosting::slide(*this, shown ? shown->title : std::string(), statusEnum::overview,
                          platform::transitionSlideRight);
}

void USBDetailViewController::backHomeAction() { backToMainWindow(view()->window()); }

}  // namespace sweepora
