/*
 * Builds the two-column result page that the alternate skin's result screens share, and handles
 * its Back button and clean messages. loadView creates the views and keeps weak references to
 * them; setView then applies colours, texts and visibility. Both viewWillAppear and SwitchLanguage
 * run setView and then initData, so the views are built once but dressed many times. Subclasses
 * change the page through virtual steps such as registerCategoryCells and addDetailPane, which run
 * in the middle of loadView.
 */
#include "App/Alternate/Results/VelmoraResultViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Shell/Base/PageStyling.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/ClipView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

// Creates a view and adds it to its parent, which from then on keeps it alive. Callers may
// therefore drop the returned pointer and hold a weak one.
template <typename View>
std::shared_ptr<View> make(platform::View& parent, platform::Rect frame) {
    auto view = std::make_shared<View>(frame);
    parent.addSubview(view);
    return view;
}

std::shared_ptr<platform::TextField> label(platform::View& parent, platform::Rect frame) {
    auto field = platform::TextField::label("");
    field->setFrame(frame);
    parent.addSubview(field);
    return field;
}

// The type sets the look, the frame the direction: a width of 1 makes a vertical line, a height of
// 1 a horizontal one.
std::shared_ptr<platform::Box> line(platform::View& parent, platform::Rect frame) {
    auto box = make<platform::Box>(parent, frame);
    box->boxType = platform::Box::Type::separator;
    return box;
}

// Does nothing for a view that is gone. The layer is requested first because the colour is set on
// it.
void paint(const std::weak_ptr<platform::View>& weak, const std::string& key) {
    if (const auto view = weak.lock()) {
        view->setWantsLayer(true);
        view->layer()->setBackgroundColor(UIInfo::nsColor(key));
    }
}

}  // namespace

// Heights count from the bottom edge, so parts at the top sit at `height` minus something. The
// controller must already have a shared owner, since the actions take a weak reference to it from
// sharedAs.
void VelmoraResultViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    std::weak_ptr<VelmoraResultViewController> weak = sharedAs<VelmoraResultViewController>();
    // Turns a member function into a control's action. Holding the controller weakly avoids a
    // cycle in which controller, page, button and action keep each other alive; once the
    // controller is gone, a click does nothing. A virtual method called this way still reaches a
    // subclass's override.
    auto act = [weak](auto action) {
        return [weak, action](platform::Control&) {
            if (const auto self = weak.lock()) ((*self).*action)();
        };
    };
    const double height = pageSize.height;
    // One unit goes to the vertical line between the columns: leftWidth + 1 + right equals
    // leftWidth + detailWidth().
    const double right = detailWidth() - 1;

    // Left: the categories under their select-all box.
    auto leftTop = make<platform::View>(*page, {0, height - 60, leftWidth, 60});
    leftTop->autoresizingMask = platform::viewMinYMargin;
    auto leftBox = CheckBtn::box({16, 21, 18, 18});
    leftTop->addSubview(leftBox);
    leftBox->action = act(&VelmoraResultViewController::leftCategoryAction);
    auto leftLabel = label(*leftTop, {40, 20, 220, 20});
    line1 = line(*page, {0, height - 61, leftWidth, 1});
    // Locking straight away works because the page already owns the line; the pointer returned by
    // line() is gone by now.
    line1.lock()->autoresizingMask = platform::viewMinYMargin;
    auto categories = platform::ScrollView::make({0, 0, leftWidth, height - 61});
    categories->autoresizingMask = platform::viewHeightSizable;
    page->addSubview(categories);
    auto table = platform::TableView::make({0, 0, leftWidth, height - 61});
    table->addTableColumn(platform::TableColumn::make("category", leftWidth));
    table->intercellSpacing = {0, 0};
    // The subclass files its row factories before the table goes into the scroll view.
    registerCategoryCells(*table);
    categories->setDocumentView(table);
    categories->setHasVerticalScroller(true);
    line2 = line(*page, {leftWidth, 0, 1, height});
    line2.lock()->autoresizingMask = platform::viewHeightSizable;

    // Right: search, sort and the current category's select-all box; the items; Back and Clean.
    auto rightTop = make<platform::View>(*page, {leftWidth + 1, height - topHeight, right, topHeight});
    rightTop->autoresizingMask = platform::viewMinYMargin | platform::viewWidthSizable;
    auto search = make<platform::SearchField>(*rightTop, {16, 54, 220, 26});
    search->action = act(&VelmoraResultViewController::searchKeyAction);
    line4 = line(*rightTop, {248, 54, 1, 26});
    auto sort = platform::PopUpButton::make({260, 54, 120, 26});
    rightTop->addSubview(sort);
    addSortItems(*sort, sortKeys());
    sort->action = act(&VelmoraResultViewController::sortByAction);
    auto rightBox = CheckBtn::box({16, 16, 18, 18});
    rightTop->addSubview(rightBox);
    rightBox->action = act(&VelmoraResultViewController::rightDetailAction);
    auto rightLabel = label(*rightTop, {40, 15, 220, 20});
    line3 = line(*page, {leftWidth + 1, height - topHeight - 1, right, 1});
    line3.lock()->autoresizingMask = platform::viewMinYMargin | platform::viewWidthSizable;

    // The 2 taken off is for the lines above and below the pane. With a height of 600, a topHeight
    // of 90 and a bottomHeight of 66, the pane runs from 67 to 509, between line6 at 66 and line3
    // at 509.
    addDetailPane(*page, {leftWidth + 1, bottomHeight + 1, right, height - topHeight - bottomHeight - 2});

    line6 = line(*page, {leftWidth + 1, bottomHeight, right, 1});
    line6.lock()->autoresizingMask = platform::viewWidthSizable;
    auto rightBottom = make<platform::View>(*page, {leftWidth + 1, 0, right, bottomHeight});
    rightBottom->autoresizingMask = platform::viewWidthSizable;
    auto progress = make<platform::ProgressIndicator>(*rightBottom, {16, bottomHeight - 10, right - 32, 6});
    progress->autoresizingMask = platform::viewWidthSizable;
    // The bar shows a fraction from 0 to 1.
    progress->isIndeterminate = false;
    progress->minValue = 0;
    progress->maxValue = 1;
    auto size = label(*rightBottom, {16, 24, 180, 20});
    // The plate carries the colour and the borderless button over it the title and the click, so
    // both share one frame and the plate is added first. With `right` at 500, Back spans 210 to
    // 340, the line stands at 348 and Clean spans 354 to 484.
    auto backPill = make<platform::View>(*rightBottom, {right - 290, 16, 130, 34});
    auto back = make<platform::Button>(*rightBottom, backPill->frame());
    back->setBordered(false);
    back->action = act(&VelmoraResultViewController::backAction);
    line5 = line(*rightBottom, {right - 152, 20, 1, 26});
    auto cleanPill = make<platform::View>(*rightBottom, {right - 146, 16, 130, 34});
    auto clean = make<platform::Button>(*rightBottom, cleanPill->frame());
    clean->setBordered(false);
    clean->action = act(&VelmoraResultViewController::cleanAction);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{backPill, back, line5.lock(), cleanPill, clean})
        view->autoresizingMask = platform::viewMinXMargin;

    // These members are weak: the page owns the views, and they last as long as it does.
    categoryTableView = table;
    categoryScrollView = categories;
    leftTopCustomView = leftTop;
    rightTopCustomView = rightTop;
    rightBottomCustomView = rightBottom;
    leftCategoryBtn = leftBox;
    leftCategorySelectTextField = leftLabel;
    rightDetailBtn = rightBox;
    rightDetailSelectTextField = rightLabel;
    cleanSizeTextField = size;
    searchField = search;
    sortBtn = sort;
    cleanProgressIndicator = progress;
    backBtn = back;
    backBtnBg = backPill;
    cleanBtn = clean;
    cleanBtnBg = cleanPill;
    // The call must be qualified, as this class's own setView() without arguments hides the
    // inherited name. It hands over the page, which would otherwise be destroyed with all its
    // subviews on return.
    platform::ViewController::setView(page);
}

// The default pane is the item outline, growing with the window both ways. An override may put
// something else in the frame and leave detailScrollView empty.
void VelmoraResultViewController::addDetailPane(platform::View& page, platform::Rect frame) {
    addDetailOutline(page, frame, 18);
    if (const auto details = detailScrollView.lock())
        details->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
}

void VelmoraResultViewController::viewWillAppear() {
    VelmoraCleanSuperViewController::viewWillAppear();
    setView();
    initData();
}

// The views stay as built; texts are set again by setView and the lists by initData.
void VelmoraResultViewController::SwitchLanguage() {
    setView();
    initData();
}

// Runs on every appearance and language switch, so it works on the views loadView made. Each
// reference is locked first, which lets a screen without one of the parts, such as the outline,
// pass through.
void VelmoraResultViewController::setView() {
    paint(leftTopCustomView, "clean_main_bg_color");
    if (const auto table = categoryTableView.lock()) table->backgroundColor = platform::Color::clear();
    if (const auto scroll = categoryScrollView.lock()) {
        scroll->setWantsLayer(true);
        scroll->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
    }
    paint(rightBottomCustomView, "clean_main_bg_color");
    paint(rightTopCustomView, "clean_main_bg_color");
    // No scroller style to choose: this system's scroll views always overlay their scrollers.
    if (const auto scroll = detailScrollView.lock()) {
        scroll->setWantsLayer(true);
        scroll->layer()->setBackgroundColor(platform::Color::clear());
        scroll->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
        if (const auto clip = scroll->contentView()) {
            clip->setWantsLayer(true);
            clip->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color"));
        }
    }
    if (const auto outline = detailOutlineView.lock())
        outline->backgroundColor = UIInfo::nsColor("clean_main_bg_color");
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("clean_main_bg_color-1"));
    if (const auto back = backBtn.lock())
        UIUtil::setBtnAttribute(*back, AlternateStyling::displayText("Back"),
                                UIInfo::nsMyUI("clean_junkfile_clean_font-1"));
    if (const auto plate = backBtnBg.lock()) AlternateStyling::setPlate(*plate, "clean_junkfile_btnbgbg_gradual-1", 17, true);
    if (const auto clean = cleanBtn.lock())
        UIUtil::setBtnAttribute(*clean, AlternateStyling::displayText("Clean"),
                                UIInfo::nsMyUI("clean_junkfile_clean_font"));
    if (const auto plate = cleanBtnBg.lock()) AlternateStyling::setPlate(*plate, "clean_junkfile_btnbgbg_gradual", 17, false);
    // Hidden on each pass; a subclass that shows a size here has to bring it back after calling
    // this version.
    if (const auto size = cleanSizeTextField.lock()) size->setHidden(true);
    // A clean still running keeps its bar: shown again or retranslated, the screen would otherwise
    // show nothing of a clean that goes on.
    if (const auto bar = cleanProgressIndicator.lock()) {
        // When idle the bar is hidden and back at 0; when busy it is visible and keeps its value.
        bar->setHidden(!session().isBusy());
        if (!session().isBusy()) bar->setDoubleValue(0);
    }
    refreshLeftBox();
    refreshRightBox();
    const auto board = UIInfo::nsColor("board_color");
    for (const auto& weak : {line1, line3, line6})
        if (const auto box = weak.lock()) setHorizontalLine(*box, board);
    for (const auto& weak : {line2, line4, line5})
        if (const auto box = weak.lock()) setVertacilLine(*box, board);
    if (const auto search = searchField.lock()) setSearchTitle(*search);
    if (const auto sort = sortBtn.lock()) {
        PageStyling::setSortTitle(*sort, popUpItemName);
        setPopup(*sort);
    }
}

// Looks up the scan screen for the window's current feature and goes back to it. Without a window
// or feature the lookup uses finder 0 and an empty title; a finder that is not in the table makes
// the click do nothing.
void VelmoraResultViewController::backAction() {
    const auto window = hostingWindow();
    const FeatureInfo* feature = window && window->featureInfo() ? &*window->featureInfo() : nullptr;
    const int finder = feature ? static_cast<int>(feature->finder) : 0;
    const auto scan = VelmoraMainTabViewController::cleanTabDictIndex.find(finder);
    if (scan == VelmoraMainTabViewController::cleanTabDictIndex.end()) return;
    VelmoraRouter::back(*this, VelmoraRouter::screenKey(feature ? feature->title : std::string(), scan->second));
}

// The tick test comes first, so the inherited question is reached just when something is ticked.
bool VelmoraResultViewController::confirmClean(const ResultRules::Settled& settled) {
    // Nothing ticked: no question, nothing starts.
    return !nothingTicked() && ResultPanes::confirmClean(settled);
}

// Writes the cleaned size into the field and leaves it hidden. The separator is a virtual step:
// the large-and-old screen puts a single space between the word and the size.
void VelmoraResultViewController::showCleaned(int64_t cleaned) {
    if (const auto field = cleanSizeTextField.lock()) {
        field->setStringValue(AlternateStyling::displayText("Cleaned") + cleanedSeparator() + ByteCount::fileText(cleaned));
        UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("detail_detail_size_textfiled_font"),
                                 platform::TextAlignment::right);
        field->setHidden(true);
    }
}

}  // namespace sweepora
