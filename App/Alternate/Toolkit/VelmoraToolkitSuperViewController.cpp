#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"

#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Model/Modules.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ControlState.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

std::vector<CategoryInfo> VelmoraToolkitSuperViewController::delegateCategories() const {
    const auto delegate = windowDelegate();
    if (!delegate || !delegate->featureInfo()) return {};
    return delegate->featureInfo()->categoryInfo;
}

void VelmoraToolkitSuperViewController::updateLaftSelectAll(platform::Button& leftSelectAllBtn,
                                                            platform::TextField& leftSelectTextFiled,
                                                            const std::vector<CategoryInfo>& categorys) {
    AlternateStyling::updateLeftSelectAll(leftSelectAllBtn, leftSelectTextFiled,
                                          categorys.empty() ? delegateCategories() : categorys);
}

void VelmoraToolkitSuperViewController::updateLaftSelectAll(platform::Button& leftSelectAllBtn,
                                                            platform::TextField& leftSelectTextFiled) {
    AlternateStyling::updateLeftSelectAll(leftSelectAllBtn, leftSelectTextFiled, delegateCategories());
}

void VelmoraToolkitSuperViewController::leftCategoryClickUpdateInfo(int row, platform::Button& cb) {
    leftCategoryClickUpdateInfo(row, cb, delegateCategories());
}

void VelmoraToolkitSuperViewController::leftCategoryClickUpdateInfo(
    int row, platform::Button& cb, const std::optional<std::vector<CategoryInfo>>& filterCategory) {
    // Without a window there is no record to tick.
    const auto delegate = windowDelegate();
    if (!delegate) return;
    // The row's category is addressed by its own number, so a filtered row reaches the right one. A
    // row outside the list (a box no longer in the table gives -1) ticks nothing: there is no entry
    // to read its number from.
    int64_t categoryIndex = 0;
    if (filterCategory && row >= 0 && static_cast<std::size_t>(row) < filterCategory->size())
        categoryIndex = (*filterCategory)[static_cast<std::size_t>(row)].finder;
    else if (filterCategory)
        return;
    Modules::updateState(cb.state(), *delegate, categoryIndex, -1, -1);
}

void VelmoraToolkitSuperViewController::leftCategoryClickState(platform::TableView& cateTableView, platform::Button& cb,
                                                               int& currentCategoryIndex) {
    leftCategoryClickState(cateTableView, cb, currentCategoryIndex, delegateCategories());
}

void VelmoraToolkitSuperViewController::leftCategoryClickState(platform::TableView& cateTableView, platform::Button& cb,
                                                               int& currentCategoryIndex,
                                                               const std::optional<std::vector<CategoryInfo>>& filterCategory) {
    // A click never leaves a category half ticked.
    if (cb.state() == platform::stateMixed) cb.setState(platform::stateOn);
    currentCategoryIndex = cateTableView.rowForView(cb);
    leftCategoryClickUpdateInfo(currentCategoryIndex, cb, filterCategory ? filterCategory : delegateCategories());
}

int VelmoraToolkitSuperViewController::getFeatureTag(int tag) const {
    const auto delegate = windowDelegate();
    if (!delegate || !delegate->modelInfo()) return tag;
    return tag - static_cast<int>(delegate->modelInfo()->featureInfo.size());
}

void VelmoraToolkitSuperViewController::setHorizontalLine(platform::Box& line, const platform::Color& color) {
    AlternateStyling::setHorizontalLine(line, color);
}

void VelmoraToolkitSuperViewController::setVertacilLine(platform::Box& line, const platform::Color& color) {
    AlternateStyling::setVertacilLine(line, color);
}

void VelmoraToolkitSuperViewController::setSearchTitle(platform::SearchField& search) {
    AlternateStyling::setSearchTitle(search);
}

void VelmoraToolkitSuperViewController::setPopup(platform::PopUpButton& popUpButton) {
    AlternateStyling::setPopup(popUpButton);
}

void VelmoraToolkitSuperViewController::setView(const AlternateStyling::ScanLayoutViews& views) {
    const auto delegate = windowDelegate();
    const std::optional<FeatureInfo> shown = delegate ? delegate->featureInfo() : std::nullopt;
    AlternateStyling::setScanLayout(views, shown, featureInfo_, shared_from_this(), {.backToolTipKey = "Back to ToolKit"});
}

void VelmoraToolkitSuperViewController::backAction() { VelmoraRouter::back(*this, "ToolKit"); }

}  // namespace sweepora
