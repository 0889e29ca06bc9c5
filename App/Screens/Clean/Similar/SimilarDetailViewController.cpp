/*
 * Adapts the general result screen to groups of similar pictures by replacing its detail pane with
 * a pair of styles. Reloads, theme changes and the busy state are passed on to those styles. The
 * pane has to be made before the controls, since the style buttons are added only when the styles
 * exist.
 */
#include "App/Screens/Clean/Similar/SimilarDetailViewController.h"

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

void SimilarDetailViewController::addControls(platform::View& rightTop, platform::View& rightBottom) {
    SystemJunkDetailViewController::addControls(rightTop, rightBottom);
    if (styles) styles->addButtons(rightTop, {518, 42, 22, 22}, {548, 42, 22, 22});
}

void SimilarDetailViewController::addDetailPane(platform::View& page, platform::Rect frame) {
    // SimilarStyles keeps the screen as a weak pointer, so the screen owning it makes no cycle.
    styles = std::make_shared<SimilarStyles>(*this, page, frame, sharedAs<SimilarDetailViewController>());
}

void SimilarDetailViewController::registerCategoryCells(platform::TableView& table) const {
    LargeAndOldFileDetailCategoryCellView::registerIn(table, categoryCellName());
}

std::shared_ptr<DetailCategoryDD> SimilarDetailViewController::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<SimilarDetailCategoryDD>(std::move(categories), categoryCellName(),
                                                     sharedAs<SimilarDetailViewController>());
}

void SimilarDetailViewController::viewWillAppear() {
    // A return and a change of look alike start from the first group.
    startFromFirstGroup();
    FoldingResultScreen::viewWillAppear();
}

void SimilarDetailViewController::SwitchLanguage() {
    startFromFirstGroup();
    FoldingResultScreen::SwitchLanguage();
}

// The list is reloaded first, since the test below reads its filtered groups. With five groups and
// a search that matches none, the index becomes -1 and the styles show no pictures.
void SimilarDetailViewController::startFromFirstGroup() {
    // The search word stays: the first group it lists, none when it lists none.
    if (categoryTableDD) categoryTableDD->reloadCategory(windowCategories());
    const bool listed = categoryTableDD ? !categoryTableDD->filterCategories.empty() : !windowCategories().empty();
    setCurrentCategoryIndex(listed ? 0 : -1);
}

void SimilarDetailViewController::setView() {
    SystemJunkDetailViewController::setView();
    if (styles) styles->restyle();
}

void SimilarDetailViewController::reloadDetailOutlineView() {
    if (styles) styles->reload();
}

void SimilarDetailViewController::setBusy(bool busy) {
    // Set before the base call, so a reload made during it would already fill the rows with the
    // new state.
    if (styles) styles->setTicksEnabled(!busy);
    SystemJunkDetailViewController::setBusy(busy);
}

}  // namespace sweepora
