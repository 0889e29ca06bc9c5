/*
 * Gives the two-pane result page its older look and its own clean feedback. `addControls` supplies
 * the back button and progress bar while the page is being built, `viewDidLoad` swaps the button
 * cells, and `setView` repaints everything at each appearance. During a clean the callbacks of the
 * session in `ResultPanes` arrive here: first the question, then the busy state, and at the end
 * the cleaned size. Outlets are looked up weakly and skipped when absent.
 */
#include "App/Screens/Clean/Detail/OlderJunkDetailViewController.h"

#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Theme/ThemeTable.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/ProgressIndicator.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

// Takes 0 to 255: 243 becomes 243 / 255.0, about 0.953. The divisor is a double because integer
// division would give 0 for every value from 0 to 254.
platform::Color grey(int value) { return platform::Color::rgba(value / 255.0, value / 255.0, value / 255.0); }

const platform::Color cleanPurple = platform::Color::rgba(116 / 255.0, 24 / 255.0, 116 / 255.0);

// The panels keep their fixed light greys, except in the dark look: the rows and texts on them
// follow the theme, and would vanish on light panels, so there the panels take the dark theme's.
platform::Color panel(int lightGrey, const std::string& darkKey) {
    return UIInfo::colorModel() == "Dark" ? UIInfo::nsColor(darkKey) : grey(lightGrey);
}

// Clean's title stays light on its fixed purple.
MyUI lightStyle(const std::string& key) { return ThemeTable::entry("Light", key); }

const std::string leftPanel = "clean_junkfile_detail_left_table_color";
const std::string rightPanel = "clean_junkfile_detail_right_table_color";

void paint(const std::shared_ptr<platform::View>& view, const platform::Color& color) {
    if (!view) return;
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(color);
}

// The layer is asked for before `layer()` is used. Clipping keeps the content inside the rounded
// corners.
void frame(const std::shared_ptr<platform::View>& view, const platform::Color& border) {
    if (!view) return;
    view->setWantsLayer(true);
    view->layer()->setMasksToBounds(true);
    view->layer()->setCornerRadius(11);
    view->layer()->setBorderWidth(1);
    view->layer()->setBorderColor(border);
}

}  // namespace

void OlderJunkDetailViewController::addControls(platform::View& rightTop, platform::View& rightBottom) {
    auto back = std::make_shared<platform::Button>(platform::Rect{16, 72, 76, 24});
    rightTop.addSubview(back);
    // In a strip 580 wide the bar is 548, leaving 16 on each side. It spans y 56 to 64, along the
    // strip's top edge and clear of the clean button, which ends at 50.
    auto progress = std::make_shared<platform::ProgressIndicator>(
        platform::Rect{16, 56, rightBottom.frame().size.width - 32, 8});
    rightBottom.addSubview(progress);
    progress->autoresizingMask = platform::viewWidthSizable;
    progress->isIndeterminate = false;
    progress->minValue = 0;
    progress->maxValue = 1;
    if (const auto search = searchField.lock()) search->placeholderString = "Search";
    backBtn = back;
    cleanProgressIndicator = progress;
}

void OlderJunkDetailViewController::viewDidLoad() {
    JunkDetailViewController::viewDidLoad();
    // The cells are swapped before the first `setView`, which writes a background colour to the
    // clean button's current cell; a swap after it would drop that colour.
    if (const auto back = backBtn.lock()) back->setCell(std::make_shared<BackBtnCellView>());
    if (const auto clean = cleanBtn.lock()) clean->setCell(std::make_shared<BackBtnCellView>());
}

void OlderJunkDetailViewController::setView() {
    paint(leftTopCustomView.lock(), panel(243, leftPanel));
    // The table is clear so that the panel colour of the scroll view behind it shows through.
    if (const auto table = categoryTableView.lock()) table->backgroundColor = platform::Color::clear();
    if (const auto scroll = categoryScrollView.lock()) {
        scroll->setWantsLayer(true);
        scroll->backgroundColor = panel(243, leftPanel);
        scroll->drawsBackground = true;
    }
    paint(rightBottomCustomView.lock(), panel(247, rightPanel));
    paint(rightTopCustomView.lock(), panel(247, rightPanel));
    if (const auto outline = detailOutlineView.lock()) outline->backgroundColor = platform::Color::clear();
    if (const auto scroll = detailScrollView.lock()) {
        scroll->setWantsLayer(true);
        scroll->backgroundColor = panel(247, rightPanel);
    }
    paint(view(), panel(251, rightPanel));
    frame(searchField.lock(), grey(216));
    if (const auto back = backBtn.lock()) {
        frame(back, grey(228));
        back->setBordered(false);
        UIUtil::setBtnAttribute(*back, "< Back", UIInfo::nsMyUI("detail_back_button_font"));
    }
    if (const auto clean = cleanBtn.lock()) {
        frame(clean, grey(228));
        clean->setAttributedTitle(
            UIUtil::getStringAttribute("Clean", lightStyle("detail_clean_button_font"), platform::TextAlignment::center));
        // Comes after `frame`, which makes sure the button has a layer.
        clean->layer()->setBackgroundColor(cleanPurple);
        clean->cell()->backgroundColor = platform::Color::systemPurpleColor();
    }
    // The size of an earlier clean is hidden again at each appearance, until `showCleaned` shows a
    // new one.
    if (const auto size = cleanSizeTextField.lock()) size->setHidden(true);
    if (const auto bar = cleanProgressIndicator.lock()) {
        // The screen can appear while a clean is still running; the bar then stays visible and
        // keeps its value instead of starting again at 0.
        const bool busy = session().isBusy();
        if (!busy) bar->setDoubleValue(0);
        bar->setHidden(!busy);
    }
}

// `ResultPanes` calls this once, when it first has a category to show, and keeps the result; later
// items reach the same source through `reloadDetails`.
std::shared_ptr<DetailDetailDD> OlderJunkDetailViewController::makeDetailOutlineDD(
    const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<iPhotoJunkDetailDetailDD>(details, detailCellName());
}

// The session's confirm callback has already settled the ticks and redrawn them, so this shorter
// question leaves the settled copies unused. A false answer starts no clean, but the settled ticks
// stay as they are.
bool OlderJunkDetailViewController::confirmClean(const ResultRules::Settled&) {
    return UIUtil::dialogOKCancel("Are you sure to delete files?", "You will delete this file and cannot recover this file");
}

// The base call empties the bar when a clean starts and hides it when one ends. The reset here
// follows the hiding, so the bar is not seen jumping back to 0.
void OlderJunkDetailViewController::setBusy(bool busy) {
    JunkDetailViewController::setBusy(busy);
    if (const auto bar = cleanProgressIndicator.lock(); bar && !busy) bar->setDoubleValue(0);
}

// `cleanFinished` calls this before it refreshes the lists. The field is shown for any figure,
// zero included, and the text is set before its style so that the style applies to the new text.
void OlderJunkDetailViewController::showCleaned(int64_t cleaned) {
    const auto field = cleanSizeTextField.lock();
    if (!field) return;
    field->setHidden(false);
    field->setStringValue("Cleaned " + ByteCount::fileText(cleaned));
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("detail_cleandone_title_font"), platform::TextAlignment::right);
}

}  // namespace sweepora
