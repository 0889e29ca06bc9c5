/*
 * Gives the clean screens their shared look and selection behaviour, mostly by passing their
 * controls to the skin's common styling. The feature is looked up through the hosting window when
 * it is needed, so a screen that was handed another screen's delegate works on that one's data.
 * With no feature or window at hand, the selection code falls back to an empty list or leaves the
 * files alone.
 */
#include "App/Alternate/Clean/VelmoraCleanSuperViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Alternate/Shell/VelmoraSuperViewController.h"
#include "App/Screens/Clean/Flow/CleanSelection.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

void VelmoraCleanSuperViewController::viewWillAppear() {
    CleanSuperViewController::viewWillAppear();
    // Set after the base class has run, so that the skin's own resizing is the one that stays.
    view()->autoresizingMask = VelmoraSuperViewController::pageResizing;
}

void VelmoraCleanSuperViewController::setView(const ScanViews& views) {
    const auto window = hostingWindow();
    AlternateStyling::setScanLayout(views, window ? window->featureInfo() : std::nullopt, featureInfo_,
                                    shared_from_this(), {.backToolTipKey = "Back to Cleaner", .yellowViewLayer = true});
}

void VelmoraCleanSuperViewController::updateLaftSelectAll(platform::Button& leftSelectAllBtn,
                                                          platform::TextField& leftSelectTextFiled) {
    const auto* feature = hostingFeature();
    // Without a feature the empty list makes the box read as nothing selected.
    AlternateStyling::updateLeftSelectAll(leftSelectAllBtn, leftSelectTextFiled,
                                          feature ? feature->categoryInfo : std::vector<CategoryInfo>{});
}

void VelmoraCleanSuperViewController::duplicateLeftCategoryClickState(platform::TableView& cateTableView, CheckBtn& cb,
                                                                      int64_t& currentCategoryIndex,
                                                                      int64_t allTitleCategoryIndex,
                                                                      const DetailCategoryDD* categoryTableDD) {
    // The normalised state is written back to the box, so that the box and the files ticked below
    // carry the same value.
    const int state = CleanSelection::normalised(cb.state());
    cb.setState(state);
    // The caller's index is updated even when the checks below end the call; a negative row stands
    // for a box outside the table.
    currentCategoryIndex = cateTableView.rowForView(cb);
    const auto window = hostingWindow();
    if (!window || !categoryTableDD || currentCategoryIndex < 0 ||
        static_cast<std::size_t>(currentCategoryIndex) >= categoryTableDD->filterCategories.size())
        return;
    // The row counts the rows shown, so it indexes the filtered list and not the feature's full
    // one.
    const auto& groups = categoryTableDD->filterCategories[static_cast<std::size_t>(currentCategoryIndex)].details;
    CleanSelection::tickGroups(*window, allTitleCategoryIndex, groups, state);
}

void VelmoraCleanSuperViewController::setHorizontalLine(platform::Box& line, const platform::Color& color) {
    AlternateStyling::setHorizontalLine(line, color);
}

void VelmoraCleanSuperViewController::setVertacilLine(platform::Box& line, const platform::Color& color) {
    AlternateStyling::setVertacilLine(line, color);
}

void VelmoraCleanSuperViewController::setSearchTitle(platform::SearchField& search) {
    AlternateStyling::setSearchTitle(search);
}

void VelmoraCleanSuperViewController::setPopup(platform::PopUpButton& popUpButton) {
    AlternateStyling::setPopup(popUpButton);
}

void VelmoraCleanSuperViewController::backAction() { VelmoraRouter::back(*this, "Cleaner"); }

}  // namespace sweepora
