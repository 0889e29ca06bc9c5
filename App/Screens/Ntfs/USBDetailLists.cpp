/*
 * Fills the rows of the NTFS page's two lists. The disk list draws from its own vector of disks
 * and asks its owner which row is current, so the highlight follows the owner's index and not the
 * table's selection. The item list lets its base fill the row and then blanks or dims parts of it,
 * so the base call has to come first.
 */
#include "App/Screens/Ntfs/USBDetailLists.h"

#include "App/Screens/Lists/FileControls.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

void USBDetailCategoryCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<USBDetailCategoryCellView>(table, identifier, true);
}

std::shared_ptr<DetailCategoryCellView> USBDetailCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    // A view of another type casts to null, and viewFor then returns no view for the row.
    return std::dynamic_pointer_cast<USBDetailCategoryCellView>(std::move(view));
}

std::shared_ptr<platform::View> USBDetailCategoryDD::viewFor(platform::TableView& table, const platform::TableColumn*,
                                                             int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= nFilterCategories.size()) return nullptr;
    const auto cell = rowCell(table.makeView(cellName));
    if (!cell) return nullptr;
    const auto owner = owner_.lock();
    // Once the owner is gone, row 0 is drawn as the current one.
    updateCellView((owner ? owner->currentCategoryIndex() : 0) == row, *cell, row);
    return cell;
}

void USBDetailCategoryDD::updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) {
    // Checked again here because this method can be called without going through viewFor.
    if (row < 0 || static_cast<std::size_t>(row) >= nFilterCategories.size()) return;
    const auto& disk = *nFilterCategories[static_cast<std::size_t>(row)];
    if (const auto box = cell.stateBtn.lock()) box->setHidden(true);
    if (const auto bar = cell.leftSelectView.lock()) {
        // The layer is asked for before its colour is set. The unselected case sets clear, since a
        // reused cell may still carry the selection colour.
        bar->setWantsLayer(true);
        bar->layer()->setBackgroundColor(isSelect ? UIInfo::nsColor("detail_category_select_leftselectview_color")
                                                  : platform::Color::clear());
    }
    if (const auto title = cell.titleTextField.lock()) {
        title->setStringValue(disk.name);
        title->toolTip = disk.name;
        UIUtil::setTextAttribute(
            *title, UIInfo::nsMyUI(isSelect ? "detail_category_title_font" : "detail_category_title_unselect_font"),
            platform::TextAlignment::left);
    }
    // The selected picture has the same name with a "c" in front: an icon called "disk" becomes
    // "cdisk" on the current row.
    if (const auto icon = cell.imageViews.lock())
        icon->setImage(platform::Image::named((isSelect ? "c" : "") + disk.icon));
    if (const auto size = cell.sizeTextField.lock()) {
        size->setStringValue(ByteCount::fileText(disk.size));
        UIUtil::setTextAttribute(
            *size, UIInfo::nsMyUI(isSelect ? "detail_category_size_select_font" : "detail_category_size_font"),
            platform::TextAlignment::right);
    }
}

std::shared_ptr<platform::View> USBDetailDetailDD::viewFor(platform::OutlineView& outlineView,
                                                           const platform::TableColumn* column,
                                                           const platform::OutlineItem& item) {
    auto view = DetailDetailDD::viewFor(outlineView, column, item);
    const auto cell = std::dynamic_pointer_cast<DetailDetailCellView>(view);
    // A view that is not an item cell goes back as the base made it.
    if (!cell) return view;
    // What the volume's top level holds is listed by name only: no size is read for it.
    if (const auto size = cell->sizeTextField.lock()) size->setStringValue("");
    if (const auto title = cell->titleTextField.lock()) title->setEnabled(false);
    return view;
}

}  // namespace sweepora
