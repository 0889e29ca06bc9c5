/*
 * Adapts the common result page to groups of similar pictures: SimilarStyles takes the place of
 * the item outline, and search and sort are hidden. The base class drives the order, calling
 * addDetailPane from its loadView and setView from its viewWillAppear. The flag cleaned_ links the
 * rest: showCleaned sets it, viewDidDisappear clears it, and refreshSelectionSize reads it to hide
 * or show the selection's size.
 */
#include "App/Alternate/Results/VelmoraCleanSimilarDetailViewController.h"

#include "App/Alternate/Results/Lists/VelmoraDetailCategoryDD.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Clean/Similar/SimilarDetailTabViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

void VelmoraCleanSimilarDetailViewController::loadView() {
    VelmoraResultViewController::loadView();
    const auto rightTop = rightTopCustomView.lock();
    const double right = rightTop->frame().width();
    // The base loadView has already run addDetailPane, so the styles exist here. With a strip 500
    // wide the buttons span 430 to 452 and 460 to 482.
    if (styles) styles->addButtons(*rightTop, {right - 70, 15, 22, 22}, {right - 40, 15, 22, 22});
    // The groups keep the finder's order and the styles their own: there is nothing to sort.
    if (const auto sort = sortBtn.lock()) sort->setHidden(true);
    if (const auto separator = line4.lock()) separator->setHidden(true);
    // The logo stands where this skin's other results have their search.
    auto logo = platform::ImageView::make({16, 50, 32, 32});
    // The logo has no picture yet; setView gives it one.
    rightTop->addSubview(logo);
    logoImageView = logo;
}

// The base version is not called, so no item outline is made. The base setView copes, as it locks
// the outline's references before using them.
void VelmoraCleanSimilarDetailViewController::addDetailPane(platform::View& page, platform::Rect frame) {
    styles = std::make_shared<SimilarStyles>(*this, page, frame, sharedAs<VelmoraCleanSimilarDetailViewController>());
    styles->setGridBackground("clean_main_bg_color");
}

void VelmoraCleanSimilarDetailViewController::viewWillAppear() {
    // Every visit starts at the first group, with the search (which this skin does not offer) gone.
    if (const auto search = searchField.lock()) search->setHidden(true);
    // Set before the base call, which runs setView and initData, so both already see the new row;
    // -1 stands for no group at all.
    setCurrentCategoryIndex(windowCategories().empty() ? -1 : 0);
    VelmoraResultViewController::viewWillAppear();
}

void VelmoraCleanSimilarDetailViewController::viewDidDisappear() {
    // The next visit says the selection again: its lists may be another scan's.
    cleaned_ = false;
    VelmoraResultViewController::viewDidDisappear();
}

// The base version hides the size field, so refreshSelectionSize must come after it to bring the
// line back.
void VelmoraCleanSimilarDetailViewController::setView() {
    VelmoraResultViewController::setView();
    if (styles) styles->restyle();
    if (const auto logo = logoImageView.lock()) logo->setImage(platform::Image::named("logo"));
    refreshSelectionSize();
}

void VelmoraCleanSimilarDetailViewController::selectionChanged() {
    VelmoraResultViewController::selectionChanged();
    refreshSelectionSize();
}

// The base version hides the field; the flag keeps later ticks or restyling from showing it again
// during this visit.
void VelmoraCleanSimilarDetailViewController::showCleaned(int64_t cleaned) {
    VelmoraResultViewController::showCleaned(cleaned);
    cleaned_ = true;
}

// The text is rewritten even while the field stays hidden.
void VelmoraCleanSimilarDetailViewController::refreshSelectionSize() {
    const auto field = cleanSizeTextField.lock();
    if (!field) return;
    field->setStringValue(AlternateStyling::displayText("Selection") + " " +
                          ByteCount::fileText(rules().selectedSize(windowCategories())));
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("detail_detail_size_textfiled_font"), platform::TextAlignment::right);
    field->setHidden(cleaned_);
}

void VelmoraCleanSimilarDetailViewController::registerCategoryCells(platform::TableView& table) const {
    VelmoraDetailCategoryCellView::registerIn(table, categoryCellName(), VelmoraSimilarDetailCategoryDD::rowHeight, false);
}

std::shared_ptr<DetailCategoryDD> VelmoraCleanSimilarDetailViewController::makeCategoryTableDD(
    std::vector<CategoryInfo> categories) {
    return std::make_shared<VelmoraSimilarDetailCategoryDD>(std::move(categories), categoryCellName(), panesSelf());
}

// Replaces the outline's reload; before the view is made there are no styles and nothing happens.
void VelmoraCleanSimilarDetailViewController::reloadDetailOutlineView() {
    if (styles) styles->reload();
}

void VelmoraCleanSimilarDetailViewController::setBusy(bool busy) {
    // Ticks are locked while busy and come back with setBusy(false).
    if (styles) styles->setTicksEnabled(!busy);
    VelmoraResultViewController::setBusy(busy);
}

}  // namespace sweepora
