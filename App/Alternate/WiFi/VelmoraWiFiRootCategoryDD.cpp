#include "App/Alternate/WiFi/VelmoraWiFiRootCategoryDD.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

void VelmoraWiFiDetailCategoryCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<VelmoraWiFiDetailCategoryCellView>(table, identifier, true, false);
}

bool VelmoraWiFiRootCategoryDD::shouldSelectRow(platform::TableView& tableView, int row) {
    const int old = currentRow();
    if (auto cell = rowCell(tableView.viewAt(0, row))) updateCellView(true, *cell, row);
    if (auto cell = rowCell(tableView.viewAt(0, old))) updateCellView(false, *cell, old);
    if (categoryClickEvent) categoryClickEvent(row);
    return true;
}

void VelmoraWiFiRootCategoryDD::updateCellView(bool, DetailCategoryCellView& cell, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= filterCategories.size()) return;
    const auto& tool = filterCategories[static_cast<std::size_t>(row)];
    if (const auto image = cell.imageViews.lock()) image->setImage(platform::Image::named(tool.image));
    if (const auto title = cell.titleTextField.lock()) {
        title->setStringValue(AlternateStyling::displayText(tool.title));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("detail_category_title_unselect_font"),
                                 platform::TextAlignment::left);
    }
}

std::shared_ptr<DetailCategoryCellView> VelmoraWiFiRootCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    return std::dynamic_pointer_cast<VelmoraWiFiDetailCategoryCellView>(std::move(view));
}

}  // namespace sweepora
