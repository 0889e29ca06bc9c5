/*
 * Lays out a fixed-size page with a title strip, a table of mounted volumes and the Write and
 * Eject buttons, and fills the table's cells. loadView creates the views and binds the buttons
 * once; viewWillAppear then sets texts and colours and starts the listing, so loadView has to come
 * first. The list, the selection, the refresh timer and Eject live in the base template, which
 * calls back into viewFor for each cell. What viewWillAppear does can be repeated on the same
 * views, which is how they take on a new theme.
 */
#include "App/Screens/Ntfs/USBViewController.h"

#include <chrono>

#include "App/Model/SettingInfo.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Service/Ntfs/NtfsDrivers.h"
#include "App/Service/Ntfs/USBServices.h"
#include "App/Service/Ntfs/VolumeEject.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/EnterCallBackTextField.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/Workspace.h"

namespace sweepora {

namespace {

// The frames below are worked out from this size with y growing upward: the title strip starts at
// 320 - 60 = 260 and ends at the top edge.
constexpr platform::Size windowSize{480, 320};
// One entry serves both the header label above the table and the table column itself, which keeps
// the two aligned.
struct Column {
    const char* identifier;
    const char* title;
    double width;
};
// The widths add up to 440, the width of the scroll view (480 less 20 on each side). viewFor
// compares these identifiers as text, so a renamed one must be renamed there too, or its cells
// stay empty.
constexpr Column columns[] = {
    {"volumeCellID", "Volume", 200}, {"formatCellID", "Format", 140}, {"writeCellID", "Writable", 100}};

}  // namespace

USBViewController::USBViewController()
    : VolumeWindowScreen(std::chrono::seconds(3)), driverInstalled(NtfsDrivers::ntfs3gInstalled) {
    // The base leaves readVolumes empty, and calling an empty std::function throws, so it has to
    // be set before startListing runs.
    readVolumes = [] { return VolumeEject::removableVolumes(); };
}

void USBViewController::loadView() {
    auto page = platform::View::make({{0, 0}, windowSize});
    topCustomView = platform::View::make({0, windowSize.height - 60, windowSize.width, 60});
    titleLabel = hidestyle::caption({20, windowSize.height - 46, windowSize.width - 40, 30});
    page->addSubview(topCustomView);
    page->addSubview(titleLabel);
    double x = 20;
    for (const auto& column : columns) {
        // The columns start at x = 20, 220 and 360; each label is drawn in by 4 on both sides.
        auto header = hidestyle::caption({x + 4, windowSize.height - 84, column.width - 8, 20});
        headerLabels.push_back(header);
        page->addSubview(header);
        x += column.width;
    }
    // The table is 320 - 164 = 156 high and ends at y = 232, just under the header labels at 236.
    scrollTableView = platform::ScrollView::make({20, 76, windowSize.width - 40, windowSize.height - 164});
    writeTableView = platform::TableView::make({{0, 0}, scrollTableView->frame().size});
    for (const auto& column : columns) {
        writeTableView->addTableColumn(platform::TableColumn::make(column.identifier, column.width));
        hidestyle::textCells(*writeTableView, column.identifier, column.width, 4);
    }
    scrollTableView->setDocumentView(writeTableView);
    page->addSubview(scrollTableView);
    // The buttons span 90 to 230 and 250 to 390, a pair centred on x = 240 with a gap of 20.
    writeBtnBg = platform::View::make({windowSize.width / 2 - 150, 20, 140, 40});
    writeBtn = std::make_shared<WatchBtnView>(writeBtnBg->frame());
    flashBtnBg = platform::View::make({windowSize.width / 2 + 10, 20, 140, 40});
    flashBtn = std::make_shared<WatchBtnView>(flashBtnBg->frame());
    // Each background is added before the button with the same frame, so that the button lies on
    // top.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{writeBtnBg, writeBtn, flashBtnBg, flashBtn})
        page->addSubview(view);

    // The table must exist by now, as bindActions also sets its double-click. The capture is weak
    // because the screen owns the button: a strong one would be a cycle that keeps both alive.
    bindActions(*writeBtn, *flashBtn, [weak = std::weak_ptr<USBViewController>(sharedAs<USBViewController>())] {
        if (const auto self = weak.lock()) self->wirteAction();
    });
    // The qualified name is needed: this class's own setView() without arguments hides the
    // inherited one that takes a view.
    platform::ViewController::setView(page);
}

void USBViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
    setView();
    // Starting again is harmless to the timer: startListing invalidates the old one before it
    // schedules the next.
    startListing();
}

// The theme's colours rather than fixed light greys and a fixed purple button: the dark look's light
// title would not read on the greys, nor its dark button text on the purple.
void USBViewController::setView() {
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
    topCustomView->setWantsLayer(true);
    topCustomView->layer()->setBackgroundColor(UIInfo::nsColor("status_bg_color"));
    titleLabel->setStringValue("NTFS");
    UIUtil::setTextAttribute(*titleLabel, UIInfo::nsMyUI("top_select_btn_font"), platform::TextAlignment::center);
    // loadView pushed the labels in the order of columns, so the same index fits both.
    for (std::size_t i = 0; i < headerLabels.size(); ++i) {
        headerLabels[i]->setStringValue(columns[i].title);
        UIUtil::setTextAttribute(*headerLabels[i], UIInfo::nsMyUI("detail_junkfile_right_top_selectall_font"));
    }
    writeTableView->backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
    hidestyle::actionButton(*writeBtnBg, *writeBtn, "Write", "clean_junkfile_btnbg_gradual",
                            "clean_watch_click_button_font");
    hidestyle::actionButton(*flashBtnBg, *flashBtn, "Eject", "clean_junkfile_btnbg_gradual",
                            "clean_watch_click_button_font");
}

// The volume pointer leads into diskInfo and holds only until the list is read again; it must not
// be kept beyond this call. A row outside the list or a missing column gets no view.
std::shared_ptr<platform::View> USBViewController::viewFor(platform::TableView& table,
                                                           const platform::TableColumn* column, int row) {
    const auto volume = volumeAt(row);
    if (!column || !volume) return nullptr;
    std::string shown;
    if (column->identifier == "volumeCellID") shown = USBServices::nameOf(*volume);
    // Linux names a mount's file system only by its driver (vfat, ntfs3, fuseblk), with no words
    // describing it.
    if (column->identifier == "formatCellID") shown = volume->fileSystemType;
    if (column->identifier == "writeCellID") shown = volume->writable ? "Yes" : "No";
    // The name column's tip is the mount path, which tells apart two volumes of the same name; the
    // other columns repeat their text.
    return VolumeWindow::textCell(table, *column, shown, column->identifier == "volumeCellID" ? volume->mountPoint : shown,
                                  "detail_detail_title_font");
}

// Write does not look at the selected volume, so it works with none chosen.
void USBViewController::wirteAction() {
    if (driverInstalled()) {
        USBWindows::showGuide();
        return;
    }
    const auto link = platform::URL::fromString(SettingInfo::valueOf("ntfs-fuse_download_link"));
    // A missing, malformed or non-web setting ends the click without opening anything.
    if (link && EnterCallBackTextField::isWebLink(*link)) platform::Workspace::openURL(link->absoluteString());
}

}  // namespace sweepora
