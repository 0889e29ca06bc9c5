/*
 * Shows a history of viewed items at the left, a preview of the current one in the middle and its
 * details at the right. A drop or a click on a row ends in `categoryClickEvent`, which sets the
 * current index, empties both detail tables, replaces the preview and starts the reading; each
 * part read fills its table and redraws the right pane. `history_` and `currentCategoryIndex_` are
 * shared by nearly all of this, and the index is meaningful only while the history is not empty.
 * Whoever changes the history must therefore set the index before the list or the right pane is
 * redrawn.
 */
#include "App/Screens/FileManager/FileManagerViewFileViewController.h"

#include <algorithm>

#include "App/Screens/FileManager/FileManagerCountViewController.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/ToolKitLandingPage.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Service/FileManager/ViewedFiles.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/EmptyListNotice.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Dispatch/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{900, 540};
// The panes share the page's 900 points: the left one runs from 0 to 220, the middle one to 560
// and the right one over the remaining 340.
constexpr double leftWidth = 220, rightX = 560, rightWidth = 340;
// An information row: its label (translated in the base panel, as it stands in the additional one)
// and the key of its value in the panel's table.
struct InfoRow {
    const char* label;
    const char* key;
};
// The order here is the order on the page, whatever the order of the dictionary. The keys must
// match those of the base table exactly: the label Create shows the value stored under Created,
// and a key that is not there would read None.
const std::vector<InfoRow> baseRows{
    {"Path", "Path"}, {"Size", "Size"}, {"Create", "Created"}, {"Last Modified", "Last Modified"}};
// SHA512 is not among the placeholder rows of the additional table, so it can be missing from the
// dictionary until the digests are read.
const std::vector<InfoRow> additionalRows{{"MD5", "MD5"}, {"SHA 512", "SHA512"}};

// Where the value of the i-th information row lies; its title is right above it.
double rowY(std::size_t i) { return 440 - 44.0 * static_cast<double>(i); }

std::string local(const std::string& text) { return SwitchLanguageService::getLocalString(text); }

// Takes the last path component and cuts it after 20 units, to fit the narrow history list.
std::string shortName(const std::string& path) {
    return TextCut::shortened(platform::URL::fileURLWithPath(path).lastPathComponent(), 20);
}

}  // namespace

void FileManagerHistoryTableViewDD::reloadData(const std::vector<std::string>& paths) {
    // The full paths are kept in the same order as the rows, so that a row number finds its path
    // when the cell is drawn. The table view itself is reloaded by the caller.
    paths_ = paths;
    std::vector<CategoryInfo> rows;
    for (const auto& path : paths) rows.push_back({.title = shortName(path)});
    reloadCategory(rows);
}

void FileManagerHistoryTableViewDD::updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) {
    // The base class fills the cell first, so the hiding below has the last word over what it does
    // to the box and the size.
    LargeAndOldFileDetailCategoryDD::updateCellView(isSelect, cell, row);
    if (const auto box = cell.stateBtn.lock()) box->setHidden(true);
    if (const auto size = cell.sizeTextField.lock()) size->setHidden(true);
    // The title is shortened and holds no folder, so the full path in the tool tip is what tells
    // two files of the same name apart. The row is checked because the table may ask for one that
    // the list no longer has.
    if (const auto title = cell.titleTextField.lock(); title && row >= 0 && static_cast<std::size_t>(row) < paths_.size())
        title->toolTip = paths_[static_cast<std::size_t>(row)];
}

bool FileManagerHistoryTableViewDD::shouldSelectRow(platform::TableView& tableView, int row) {
    // The row that is already current is only drawn as selected again and does not go through the
    // base class's selection. When its cell cannot be had, the selection still stands.
    if (row != currentRow()) return LargeAndOldFileDetailCategoryDD::shouldSelectRow(tableView, row);
    if (auto cell = rowCell(tableView.viewAt(0, row))) updateCellView(true, *cell, row);
    return true;
}

// Splits the newline-separated paths into the rows of the list, each relative to the folder. With
// folder /a/b, the text "/a/b/c.txt\n\n/a/b/d/e" gives c.txt and d/e; the blank line is dropped.
// An empty text leaves an empty list, which is how the viewer clears it for a file.
void FolderContentsDD::reloadData(const std::string& folder, const std::string& subPaths) {
    items.clear();
    // The slash belongs to the prefix: with /a/b alone, a path such as /a/bc/x would be cut in the
    // middle of a name.
    const std::string prefix = folder + "/";
    std::size_t start = 0;
    while (start < subPaths.size()) {
        // `find` gives npos for a last line without a newline. Clamping it to the size ends the
        // line there and keeps `end + 1` from wrapping round to 0, which would start the loop
        // again.
        const auto end = std::min(subPaths.find('\n', start), subPaths.size());
        const auto line = subPaths.substr(start, end - start);
        if (!line.empty()) items.push_back(line.starts_with(prefix) ? line.substr(prefix.size()) : line);
        start = end + 1;
    }
}

void FolderContentsDD::registerIn(platform::TableView& table) {
    // The cells are as wide as the list's scroll view, 340 - 40 = 300, and are registered under
    // the name that `viewFor` asks for.
    hidestyle::textCells(table, cellName, rightWidth - 40);
}

std::shared_ptr<platform::View> FolderContentsDD::viewFor(platform::TableView& table, const platform::TableColumn*,
                                                          int row) {
    // No cell is given for a row outside the list, which may have become shorter since the table
    // last counted it.
    if (row < 0 || static_cast<std::size_t>(row) >= items.size()) return nullptr;
    const auto cell = std::dynamic_pointer_cast<platform::TableCellView>(table.makeView(cellName));
    if (const auto text = cell ? cell->textField() : nullptr) {
        text->setStringValue(items[static_cast<std::size_t>(row)]);
        text->toolTip = items[static_cast<std::size_t>(row)];
        UIUtil::setTextAttribute(*text, UIInfo::nsMyUI("filemanager_view_desc_font"), platform::TextAlignment::left);
    }
    return cell;
}

void FileManagerViewFileViewController::loadView() {
    auto page = std::make_shared<DropPageView>(platform::Rect{{0, 0}, pageSize});
    leftTopCustomView = platform::View::make({0, 440, leftWidth, 100});
    backBtn = platform::Button::make({16, 500, 32, 32});
    homeBtn = std::make_shared<HomeBackView>(platform::Rect{56, 500, 32, 32});
    featureTextField = hidestyle::caption({16, 470, 196, 26});
    subFeaturetextField = hidestyle::caption({16, 444, 196, 24});
    historyCategoryTableView = platform::TableView::make();
    // The identifier must equal the one handed to `historyDD` in `reloadHistoryTableView`.
    LargeAndOldFileDetailCategoryCellView::registerIn(*historyCategoryTableView, "FileManagerViewFileCategoryCellView");
    leftBottomScrollView = platform::ScrollView::make({0, 0, leftWidth, 440});
    historyCategoryTableView->setFrame({0, 0, leftWidth, 440});
    historyCategoryTableView->addTableColumn(platform::TableColumn::make("History", leftWidth));
    leftBottomScrollView->setDocumentView(historyCategoryTableView);
    middleCustomView = platform::View::make({leftWidth, 0, rightX - leftWidth, 540});
    // The drop prompt lies in the middle pane, in its middle however the pane is resized.
    dropImageViews = platform::ImageView::make({90, 260, 160, 160});
    dropLabel = hidestyle::caption({10, 190, rightX - leftWidth - 20, 44});
    dropLabel->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    dropLabel->maximumNumberOfLines = 2;
    // These frames are in the middle pane's own coordinates, 340 wide, with equal margins on both
    // sides: 90 + 160 + 90 for the picture, 10 + 320 + 10 for the label and 20 + 300 + 20 for the
    // drop area.
    destinationView = std::make_shared<DestinationView>(platform::Rect{20, 120, 300, 320});
    page->area = destinationView;
    // The drop area is added last and so lies over the picture and the label, which would
    // otherwise be in the way of a drag.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{dropImageViews, dropLabel, destinationView}) {
        view->autoresizingMask = Resizing::centred;
        middleCustomView->addSubview(view);
    }
    rightCustomView = platform::View::make({rightX, 0, rightWidth, 540});
    fileNameTextField = hidestyle::caption({rightX + 20, 480, rightWidth - 40, 30});
    contentsTitleTextField = hidestyle::caption({rightX + 20, 178, rightWidth - 40, 18});
    contentsTableView = platform::TableView::make();
    FolderContentsDD::registerIn(*contentsTableView);
    contentsScrollView =
        hidestyle::scrolledTable({rightX + 20, 16, rightWidth - 40, 160}, contentsTableView, "Contents");
    // The button takes the same corner as the contents list above. The two never show together,
    // because the list needs a folder and the button a file.
    countWordBtnBg = platform::View::make({rightX + 20, 16, 150, 36});
    countWordBtn = std::make_shared<BtnView>(platform::Rect{rightX + 20, 16, 150, 36});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             leftTopCustomView, backBtn, homeBtn, featureTextField, subFeaturetextField, leftBottomScrollView,
             middleCustomView, rightCustomView, fileNameTextField, contentsTitleTextField, contentsScrollView,
             countWordBtnBg, countWordBtn})
        page->addSubview(view);
    // The pairs are appended with the base rows first and the additional ones after them;
    // `reloadRightInfoView` finds the row for a pair by this order alone.
    const std::size_t rows = baseRows.size() + additionalRows.size();
    for (std::size_t i = 0; i < rows; ++i) {
        // A value is 18 high and its title begins right on top of it: the first value lies at 440
        // with its title at 458, the last at 440 - 44 * 5 = 220.
        const double y = rowY(i);
        infoRows.emplace_back(hidestyle::caption({rightX + 20, y + 18, rightWidth - 40, 18}),
                              hidestyle::caption({rightX + 20, y, rightWidth - 40, 18}));
        infoRows.back().second->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
        page->addSubview(infoRows.back().first);
        page->addSubview(infoRows.back().second);
    }
    // Halfway between the last base row and the first additional one, across the whole pane.
    separatorView = platform::View::make(
        {rightX, (rowY(baseRows.size() - 1) + rowY(baseRows.size()) + 36) / 2, rightWidth, 1});
    // The line lies at (308 + 264 + 36) / 2 = 304: the title of the first additional row ends at
    // 264 + 36 = 300 and the last base value begins at 308.
    page->addSubview(separatorView);
    // Until an item is shown there is nothing to divide, list or count.
    for (const auto& itemOnly : std::vector<std::shared_ptr<platform::View>>{
             separatorView, contentsTitleTextField, contentsScrollView, countWordBtnBg, countWordBtn})
        itemOnly->setHidden(true);
    // With the window's top bar put away, or in a larger window, the page grows: the panes stretch,
    // the headings keep to the top, the middle pane takes the width and the information keeps its
    // width at the right.
    leftBottomScrollView->autoresizingMask = platform::viewHeightSizable;
    // Stretching both ways, this pane takes up the extra width, so the panes beside it can keep
    // theirs.
    middleCustomView->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    for (const auto& pane : std::vector<std::shared_ptr<platform::View>>{rightCustomView, contentsScrollView})
        pane->autoresizingMask = platform::viewMinXMargin | platform::viewHeightSizable;
    // The y axis points up, so keeping to the top means letting the space below a view grow.
    for (const auto& top : std::vector<std::shared_ptr<platform::View>>{leftTopCustomView, backBtn, homeBtn,
                                                                        featureTextField, subFeaturetextField})
        top->autoresizingMask = platform::viewMinYMargin;
    std::vector<std::shared_ptr<platform::View>> rightTop{fileNameTextField, separatorView};
    for (const auto& [title, value] : infoRows) rightTop.insert(rightTop.end(), {title, value});
    for (const auto& view : rightTop) view->autoresizingMask = platform::viewMinXMargin | platform::viewMinYMargin;
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{contentsTitleTextField, countWordBtnBg, countWordBtn})
        view->autoresizingMask = platform::viewMinXMargin;
    // The actions hold the page weakly, because the page owns the buttons and a shared pointer
    // would keep both alive.
    const std::weak_ptr<FileManagerViewFileViewController> weak = sharedAs<FileManagerViewFileViewController>();
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    countWordBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->countWordAction();
    };
    homeBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backToMainWindow(self->view()->window());
    };
    // The base class is named because the page's own `setView` without arguments hides the
    // inherited one.
    platform::ViewController::setView(page);
}

void FileManagerViewFileViewController::viewWillAppear() {
    TopBarFolding<ToolKitSuperViewController>::viewWillAppear();
    // The history is read before `setView`, which shows or hides the drop prompt by it, and before
    // the list is filled.
    history_ = ViewedFiles::history();
    // The history may have become shorter since the last appearance: index 3 with two entries left
    // goes back to 0. With an empty history the index is 0 as well and points at nothing, so each
    // use of it has to check for that first.
    if (currentCategoryIndex_ >= static_cast<int>(history_.size())) currentCategoryIndex_ = 0;
    setView();
    destinationView->canChooseFile = true;
    destinationView->canOpenPanel = false;
    destinationView->delegate = std::make_shared<WeakDestinationDelegate<FileManagerViewFileViewController>>(
        sharedAs<FileManagerViewFileViewController>());
    reloadHistoryTableView();
}

void FileManagerViewFileViewController::viewDidAppear() {
    TopBarFolding<ToolKitSuperViewController>::viewDidAppear();
    // Every appearance shows the oldest entry, whatever was shown before.
    if (history_.empty()) return;
    // This also starts the preview and the reading of the details, which `viewWillDisappear` ended
    // when the page was last left.
    categoryClickEvent(0);
    // The reload before the appearance selected the former index; this one moves the selection to
    // the first row, to match what is now shown.
    reloadHistoryTableView();
}

void FileManagerViewFileViewController::viewWillDisappear() {
    TopBarFolding<ToolKitSuperViewController>::viewWillDisappear();
    // The details still being read are given up, as there is no page left to show them on.
    fill_.cancel();
    if (pView) {
        pView->endPage();
        pView->removeFromSuperview();
        // With the pointer cleared, a later `setConectView` does not end the same preview twice,
        // and a change of look finds no preview to build again.
        pView.reset();
    }
}

// Builds a new preview for each item instead of giving the old one another path; the old one is
// ended and taken out of the pane first, so at most one lies there.
void FileManagerViewFileViewController::setConectView(const std::string& path) {
    if (pView) {
        pView->endPage();
        pView->removeFromSuperview();
    }
    const auto bounds = middleCustomView->bounds();
    // The frame leaves 20 at the sides and 40 above and below: in the pane's first size, 340 by
    // 540, the preview is 300 by 460. It is measured from the current bounds, since the pane may
    // have been stretched.
    pView = std::make_shared<MyQLPreviewView>(platform::Rect{20, 40, bounds.width() - 40, bounds.height() - 80});
    pView->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    // Below the pane's other views: the drop area over it still takes the next item.
    middleCustomView->addSubview(pView, platform::View::Ordering::below, nullptr);
    const auto url = platform::URL::fileURLWithPath(path);
    pView->setPreviewItem({.previewItemURL = url, .previewItemTitle = url.lastPathComponent()});
}

void FileManagerViewFileViewController::SwitchLanguage() {
    setView();
    // The labels and headings change at once. The tables are not emptied, so the former values
    // stay until the new ones arrive and no row falls back to Calculating.
    reloadRightInfoView();
    // The size is worded in the language: the details shown are said again, from what was read.
    if (!history_.empty())
        showDetails(platform::URL::fileURLWithPath(history_[static_cast<std::size_t>(currentCategoryIndex_)]));
}

// The application is not brought to the front here: Linux desktops refuse focus a program takes for
// itself (Wayland has no such request, X11 window managers prevent the steal), so the window stays where it is.
void FileManagerViewFileViewController::setDrakTopShadowView() {
    const std::weak_ptr<FileManagerViewFileViewController> weak = sharedAs<FileManagerViewFileViewController>();
    // The work is put off to a later turn of the main queue, by which time the page may be gone;
    // hence the weak reference.
    platform::DispatchQueue::main().async([weak] {
        const auto self = weak.lock();
        if (!self) return;
        self->reloadRightInfoView();
        // The preview's page takes the look it is made in.
        if (const auto item = self->pView ? self->pView->previewItem() : std::nullopt; item && item->previewItemURL)
            self->setConectView(item->previewItemURL->path());
    });
}

void FileManagerViewFileViewController::updateView() {
    const auto shown = ToolKitLandingPage::featureOf(*this);
    ToolKitHosting::updatePage(*this, shown ? shown->title : "", statusEnum::overview);
}

// Sets everything that depends on the look, the language or whether the history is empty. It can
// be repeated freely, and must be called after the history gains its first entry or the drop
// prompt would stay over the preview.
void FileManagerViewFileViewController::setView() {
    for (const auto& [pane, color] : {std::pair{leftTopCustomView, "clean_junkfile_detail_left_table_color"},
                                      std::pair{middleCustomView, "clean_junkfile_detail_right_table_color"},
                                      std::pair{rightCustomView, "clean_junkfile_detail_right_table_color"}}) {
        pane->setWantsLayer(true);
        pane->layer()->setBackgroundColor(UIInfo::nsColor(color));
    }
    // On a page that belongs to no feature the heading stays empty.
    const auto shown = ToolKitLandingPage::featureOf(*this);
    featureTextField->setStringValue(shown ? local("File Manager") : "");
    UIUtil::setTextAttribute(*featureTextField, UIInfo::nsMyUI("clean_detail_feature_font"), platform::TextAlignment::left);
    subFeaturetextField->setStringValue(local("View Files"));
    UIUtil::setTextAttribute(*subFeaturetextField, UIInfo::nsMyUI("clean_detail_feature_font"),
                             platform::TextAlignment::left);
    historyCategoryTableView->backgroundColor = platform::Color::clear();
    leftBottomScrollView->drawsBackground = false;
    leftBottomScrollView->setWantsLayer(true);
    leftBottomScrollView->setLayer(UIUtil::getLayer(leftBottomScrollView->frame(),
                                                    UIInfo::nsGradualColor("detail_junkfile_detail_left_table_gradual")));
    dropImageViews->setHidden(!history_.empty());
    dropLabel->setHidden(!history_.empty());
    dropImageViews->setImage(platform::Image::named("DropAddFile"));
    dropLabel->setStringValue(local("Drag the file to here and view the information."));
    UIUtil::setTextAttribute(*dropLabel, UIInfo::nsMyUI("filemanager_view_dropDesc_font"), platform::TextAlignment::center);
    backBtn->setBordered(false);
    backBtn->setImage(platform::Image::named("Back"));
    backBtn->toolTip = local("Back");
    homeBtn->setImage(platform::Image::named("Home"));
    homeBtn->toolTip = local("Back to Home");
}

void FileManagerViewFileViewController::reloadHistoryTableView() {
    // The data source is made on the first call and kept; later calls only give it new rows. Its
    // click handler holds the page weakly, since the page owns it.
    if (!historyDD) {
        historyDD = std::make_shared<FileManagerHistoryTableViewDD>(
            std::vector<CategoryInfo>{}, "FileManagerViewFileCategoryCellView",
            std::dynamic_pointer_cast<DetailCategoryDDProtocol>(sharedAs<FileManagerViewFileViewController>()));
        const std::weak_ptr<FileManagerViewFileViewController> weak = sharedAs<FileManagerViewFileViewController>();
        historyDD->categoryClickEvent = [weak](int row) {
            if (const auto self = weak.lock()) self->categoryClickEvent(row);
        };
        historyCategoryTableView->setDelegate(historyDD);
        historyCategoryTableView->setDataSource(historyDD);
    }
    // The order matters: the source gets the new rows, the table reads them, and only then can a
    // row be selected, as the row has to exist by that time.
    historyDD->reloadData(history_);
    historyCategoryTableView->reloadData();
    // The false makes this selection replace the former one instead of adding to it.
    if (!history_.empty()) historyCategoryTableView->selectRowIndexes({currentCategoryIndex_}, false);
    EmptyListNotice::show(*leftBottomScrollView, history_.empty() ? local("No file has been viewed yet.") : std::string());
}

void FileManagerViewFileViewController::processURL(const std::vector<platform::URL>& urls) {
    // When several items are dropped at once, the first is shown and the others are ignored.
    if (urls.empty()) return;
    const std::string path = urls.front().path();
    ViewedFiles::add(path);
    history_ = ViewedFiles::history();
    // The item's place is looked up in the history just read, not assumed to be the last. If the
    // path is not there, the index equals the size of the list, and `categoryClickEvent` returns
    // without changing anything.
    categoryClickEvent(static_cast<int>(std::find(history_.begin(), history_.end(), path) - history_.begin()));
    // The reload follows the click event because it selects `currentCategoryIndex_`, which that
    // call has just set.
    reloadHistoryTableView();
    setView();
}

// Makes a history row the current item. A row outside the history is ignored, which leaves the
// item shown and its index as they were.
void FileManagerViewFileViewController::categoryClickEvent(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= history_.size()) return;
    currentCategoryIndex_ = row;
    const auto url = platform::URL::fileURLWithPath(history_[static_cast<std::size_t>(row)]);
    // Both tables go back to the placeholder before the new item is read, so the former item's
    // values do not stand under the new name.
    baseDD->emptyReloadData();
    additionalDD->emptyReloadData();
    setConectView(url.path());
    // The first redraw shows the new name with Calculating in the value rows; `showDetails` then
    // has them filled part by part.
    reloadRightInfoView();
    showDetails(url);
}

void FileManagerViewFileViewController::showDetails(const platform::URL& url) {
    // The base details come quickly, the digests and counts later: each part is shown when read.
    const std::weak_ptr<FileManagerViewFileViewController> weak = sharedAs<FileManagerViewFileViewController>();
    // The callback carries its own copy of the URL, because the argument may be gone when the
    // parts arrive. It runs once for a part, so the page may have been closed in between, and the
    // weak reference is tried each time.
    fill_.show(url, [weak, url](ItemDetailsFill::Part part, const InfoDict& found) {
        const auto self = weak.lock();
        if (!self) return;
        // The two tables have different types; the cast to their common base gives the conditional
        // one type to return.
        auto& table = part == ItemDetailsFill::Part::base ? static_cast<FileManagerInfoTableViewDD&>(*self->baseDD)
                                                          : *self->additionalDD;
        table.show(url, found);
        // The whole pane is drawn again for a single part. After the base part alone, path and
        // size show their values while the digests still read Calculating.
        self->reloadRightInfoView();
    });
}

// Draws the right pane from the history, the current index and the two tables, for one of three
// cases: nothing viewed, a file or a folder. It starts no reading, so it can be called whenever
// one of these has changed.
void FileManagerViewFileViewController::reloadRightInfoView() {
    const bool none = history_.empty();
    // The index is used only when the history has entries; with none it would point past the end.
    const std::string path = none ? std::string() : history_[static_cast<std::size_t>(currentCategoryIndex_)];
    const bool folder = !none && platform::FileManager::isDirectory(path);
    fileNameTextField->setStringValue(none ? local("None") : platform::URL::fileURLWithPath(path).lastPathComponent());
    UIUtil::setTextAttribute(*fileNameTextField, UIInfo::nsMyUI("filemanager_view_filename_font"),
                             platform::TextAlignment::left);
    separatorView->setHidden(none);
    separatorView->setWantsLayer(true);
    if (const auto layer = separatorView->layer())
        layer->setBackgroundColor(UIInfo::nsColor("filemanager_view_line_color"));
    const auto& additional = additionalDD->infoDict;
    const auto contents = additional.find("SubPath");
    // The list waits for three things: the item is a folder, its additional details have been
    // read, and they hold the sub-paths. Until then neither the list nor the count button shows
    // for a folder.
    const bool listed = folder && additionalDD->filled() && contents != additional.end();
    if (!contentsDD_) {
        contentsDD_ = std::make_shared<FolderContentsDD>();
        contentsTableView->setDataSource(contentsDD_);
        contentsTableView->setDelegate(contentsDD_);
    }
    // A file, or a folder still being read, passes an empty text, which clears the former folder's
    // rows; the table is reloaded after that so that it does not ask for them.
    contentsDD_->reloadData(path, listed ? contents->second : std::string());
    contentsTableView->reloadData();
    contentsTableView->backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
    contentsScrollView->backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
    contentsTitleTextField->setStringValue(local("Contents") + " (" + std::to_string(contentsDD_->items.size()) + ")");
    UIUtil::setTextAttribute(*contentsTitleTextField, UIInfo::nsMyUI("filemanager_view_desc_font"),
                             platform::TextAlignment::left);
    contentsTitleTextField->setHidden(!listed);
    contentsScrollView->setHidden(!listed);
    // Words are counted in files only, so a folder hides the button, as does an empty history.
    countWordBtnBg->setHidden(none || folder);
    countWordBtn->setHidden(none || folder);
    hidestyle::actionButton(*countWordBtnBg, *countWordBtn, local("Count Words"), "clean_junkfile_btnbg_gradual",
                            "clean_scan_button_font");
    for (std::size_t i = 0; i < infoRows.size(); ++i) {
        const auto& [title, value] = infoRows[i];
        title->setHidden(none);
        value->setHidden(none);
        if (none) continue;
        const bool base = i < baseRows.size();
        // With four base rows, pairs 0 to 3 belong to the base table; pair 4 is additional row 0
        // (MD5) and pair 5 is row 1 (SHA 512).
        const InfoRow& row = base ? baseRows[i] : additionalRows[i - baseRows.size()];
        const auto& table = base ? static_cast<const FileManagerInfoTableViewDD&>(*baseDD) : *additionalDD;
        // `find` leaves the table as it is, where the index operator would add a row for a missing
        // key. The value is then chosen in order: Calculating while the table is not filled, None
        // for a key that is missing or empty, and the text read otherwise. SHA512 thus reads
        // Calculating first, and None if the reading did not bring it.
        const auto found = table.infoDict.find(row.key);
        title->setStringValue((base ? local(row.label) : std::string(row.label)) + " :");
        // The placeholder and the word for a value not had stand untranslated.
        const std::string full = !table.filled()                                          ? "Calculating"
                                 : found == table.infoDict.end() || found->second.empty() ? "None"
                                                                                          : found->second;
        // The path row shows its first 25 units; the tool tip holds it whole.
        value->setStringValue(row.key == std::string("Path") ? TextCut::shortened(full, 25) : full);
        value->toolTip = full;
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("filemanager_view_filename_font"), platform::TextAlignment::left);
        UIUtil::setTextAttribute(*value, UIInfo::nsMyUI("filemanager_view_filedesc_font"), platform::TextAlignment::left);
    }
}

void FileManagerViewFileViewController::countWordAction() {
    if (history_.empty()) return;
    // A count window loaded earlier is used again; the scene is made only when there is none, and
    // without either the click does nothing.
    auto controller = FileManagerCountWindowController::windowController();
    if (!controller)
        controller = SceneLoader::instantiateAs<FileManagerCountWindowController>("proToolKitModel",
                                                                                  "FileManagerCountWindowController");
    if (!controller) return;
    const auto page =
        std::dynamic_pointer_cast<FileManagerCountViewController>(controller->window()->contentViewController());
    if (!page) return;
    // The page counts when it appears, so it needs the file before the window is shown.
    page->currentURL = platform::URL::fileURLWithPath(history_[static_cast<std::size_t>(currentCategoryIndex_)]);
    // This has to be read before `showWindow`, after which the window is up in either case. A
    // window already up does not appear anew, so its page would not count by itself.
    const bool shown = controller->window()->isVisible();
    controller->showWindow();
    if (shown) page->calacuteWord();  // a window already up counts the new file too
}

void FileManagerViewFileViewController::backAction() {
    // The page slides back to the overview by the title of its feature; a page that belongs to no
    // feature stays where it is.
    if (const auto shown = ToolKitLandingPage::featureOf(*this))
        ToolKitHosting::slide(*this, shown->title, statusEnum::overview, platform::transitionSlideRight);
}

}  // namespace sweepora
