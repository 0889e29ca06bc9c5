#include "App/Alternate/FileTools/VelmoraUSBViewController.h"

#include <chrono>

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Service/Clean/HelperFailure.h"
#include "App/Service/Ntfs/USBServices.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/LanguageTexts.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

namespace {

using AlternateStyling::displayText;

constexpr platform::Size windowSize{520, 360};
constexpr double bandHeight = 64, captionsTop = windowSize.height - bandHeight - 34;
struct Column {
    const char* identifier;
    double width;
};
constexpr Column columns[] = {{"volumeCellID", 220}, {"formatCellID", 160}, {"writeCellID", 100}};

}  // namespace

void VelmoraUSBWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    USBWindows::followAppearance(*this);
}

VelmoraUSBViewController::VelmoraUSBViewController() : VolumeWindowScreen(std::chrono::seconds(10)) {
    readVolumes = [] { return VolumeEject::removableNtfsVolumes(); };
}

void VelmoraUSBViewController::loadView() {
    auto page = platform::View::make({{0, 0}, windowSize});
    topCustomView = platform::View::make({0, windowSize.height - bandHeight, windowSize.width, bandHeight});
    titleLabel = hidestyle::caption({20, windowSize.height - 46, windowSize.width - 40, 30});
    line1 = platform::Box::make({20, windowSize.height - bandHeight - 4, windowSize.width - 40, 1});
    // Over the cells' text: 4 points into a cell, the table keeping 3 points between columns.
    double x = 26;
    std::vector<std::shared_ptr<platform::TextField>> captions;
    for (const auto& column : columns) {
        captions.push_back(hidestyle::caption({x, captionsTop, column.width - 8, 22}));
        x += column.width + 3;
    }
    nameText = captions[0];
    typeTextField = captions[1];
    isWriteTextField = captions[2];
    scrollTableView = platform::ScrollView::make({20, 84, windowSize.width - 40, captionsTop - 90});
    writeTableView = platform::TableView::make({{0, 0}, scrollTableView->frame().size});
    for (const auto& column : columns) {
        writeTableView->addTableColumn(platform::TableColumn::make(column.identifier, column.width));
        hidestyle::textCells(*writeTableView, column.identifier, column.width, 4);
    }
    scrollTableView->setDocumentView(writeTableView);
    writeBtn = std::make_shared<WatchBtnView>(platform::Rect{windowSize.width / 2 - 160, 24, 150, 40});
    flashBtn = std::make_shared<WatchBtnView>(platform::Rect{windowSize.width / 2 + 10, 24, 150, 40});
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{topCustomView, titleLabel, line1, nameText, typeTextField,
                                                      isWriteTextField, scrollTableView, writeBtn, flashBtn})
        page->addSubview(view);
    bindActions(*writeBtn, *flashBtn,
                [weak = std::weak_ptr<VelmoraUSBViewController>(sharedAs<VelmoraUSBViewController>())] {
                    if (const auto self = weak.lock()) self->wirteAction();
                });
    platform::ViewController::setView(page);
}

void VelmoraUSBViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    setUp();
}

void VelmoraUSBViewController::setUp() {
    if (const auto window = view()->window()) {
        WindowStyle::makeTitleless(*window);
        LanguageTexts::title(*window, [] { return displayText("NTFS"); });
    }
    setView();
    startListing();
    AlternateStyling::setHorizontalLine(*line1, UIInfo::nsColor("board_color"));
}

void VelmoraUSBViewController::setView() {
    topCustomView->setWantsLayer(true);
    topCustomView->setLayer(
        UIUtil::getLayer(topCustomView->bounds(), UIInfo::nsGradualColor("top_bg_gradual"), {0, 1}, {0, 0}, {1, 1}));
    titleLabel->setStringValue(displayText("NTFS"));
    UIUtil::setTextAttribute(*titleLabel, UIInfo::nsMyUI("top_productname_font"), platform::TextAlignment::center);
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
    writeTableView->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
    const std::pair<platform::TextField*, const char*> captions[] = {
        {nameText.get(), "Name"}, {typeTextField.get(), "Type"}, {isWriteTextField.get(), "Write"}};
    for (const auto& [caption, key] : captions) {
        caption->setStringValue(displayText(key));
        UIUtil::setTextAttribute(*caption, UIInfo::nsMyUI("top_productname_font"), platform::TextAlignment::center);
    }
    const auto self = shared_from_this();
    AlternateStyling::setYellowActionButton(*writeBtn, displayText("Write"), self, "clean_junkfile_clean_font");
    AlternateStyling::setYellowActionButton(*flashBtn, displayText("Eject"), self, "clean_junkfile_clean_font");
}

std::shared_ptr<platform::View> VelmoraUSBViewController::viewFor(platform::TableView& table,
                                                                  const platform::TableColumn* column, int row) {
    const auto volume = volumeAt(row);
    if (!column || !volume) return nullptr;
    const auto is = [&](const char* identifier) { return column->identifier.find(identifier) != std::string::npos; };
    std::string shown;
    if (is("volumeCellID")) shown = USBServices::nameOf(*volume);
    if (is("formatCellID")) shown = VolumeEject::description(*volume);
    if (is("writeCellID")) shown = displayText(volume->writable ? "Yes" : "No");
    return VolumeWindow::textCell(table, *column, shown, is("volumeCellID") ? volume->mountPoint : shown,
                                  "USB_Window_title_font");
}

void VelmoraUSBViewController::wirteAction() {
    // Every listed volume, whichever is chosen: the ones already writable are left as they are.
    std::vector<std::string> mountPaths;
    for (const auto& volume : diskInfo) mountPaths.push_back(volume.mountPoint);
    writer->remountWritable(mountPaths, sharedAs<VelmoraUSBViewController>());
}

// A remount that failed says why: silent, the list kept showing the volume read-only as if the
// request had never been made.
void VelmoraUSBViewController::sayEnableFailed(const std::string& why) {
    platform::DispatchQueue::main().async([why] {
        UIUtil::dialogAlert(displayText("Enable Failed"), displayText(why.empty() ? "Please restart enable" : why));
    });
}

void VelmoraUSBViewController::installFail(const std::string& error, std::int64_t) {
    SWEEPORA_SYSLOG(notice, "the helper could not make the NTFS volumes writable: " + error);
    sayEnableFailed(HelperFailure::reason(error));
}

void VelmoraUSBViewController::processed(const std::string& url, std::int64_t, std::int64_t) {
    SWEEPORA_SYSLOG(debug, "made writable: " + url);
}

void VelmoraUSBViewController::finished(bool result, const Folders& failures, std::int64_t) {
    SWEEPORA_SYSLOG(debug, std::string("the NTFS volumes' remount ended ") + (result ? "well" : "with a failure"));
    for (const auto& [why, unused] : failures) SWEEPORA_SYSLOG(notice, "not made writable: " + why);
    if (!result) sayEnableFailed(NtfsWriter::refusalOf(failures));
}

}  // namespace sweepora
