/*
 * Feeds the sidebar's table and keeps the current row's look in step with clicks. Modules pass
 * from categories through filterCategory into filterCategories, the list the table methods read.
 * Both viewFor and shouldSelectRow paint through updateCellView, and the current row is asked of
 * the owner each time, not stored here.
 */
#include "App/Alternate/Shell/VelmoraCategoryTableDD.h"

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// On a sidebar 100 wide the icon spans 34 to 66, centred, and the title 4 to 96, clear of the
// marker. The cell's weak pointers rely on the subview list to keep the three views alive.
std::shared_ptr<VelmoraMainCellView> VelmoraMainCellView::prototype(double width) {
    constexpr double height = VelmoraCategoryTableDD::rowHeight;
    auto cell = std::make_shared<VelmoraMainCellView>(platform::Rect{0, 0, width, height});
    auto marker = platform::View::make({0, 0, 4, height});
    auto icon = std::make_shared<platform::ImageView>(platform::Rect{width / 2 - 16, 40, 32, 32});
    auto title = platform::TextField::label("");
    title->setFrame({4, 12, width - 8, 22});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{marker, icon, title}) cell->addSubview(view);
    cell->leftCustomView = marker;
    cell->cellImageView = icon;
    cell->cellTextField = title;
    return cell;
}

// Only categories is filled here: the table has no rows until reloadCategory or filterCategory has
// run.
VelmoraCategoryTableDD::VelmoraCategoryTableDD(std::vector<ModuleInfoPtr> categories, std::string cellName,
                                               std::weak_ptr<DetailCategoryDDProtocol> selectRow)
    : categories(std::move(categories)), cellName(std::move(cellName)), selectRow(std::move(selectRow)) {}

void VelmoraCategoryTableDD::reloadCategory(const std::vector<ModuleInfoPtr>& modules) {
    categories = modules;
    filterCategory(keyword);
}

void VelmoraCategoryTableDD::reloadCateogryAndSort(const std::vector<ModuleInfoPtr>& modules) {
    reloadCategory(modules);
    sortData(sortDirection, sortBy);
}

void VelmoraCategoryTableDD::filterCategory(const std::string& word) {
    keyword = word;
    filterCategories = categories;
}

int VelmoraCategoryTableDD::currentRow() const {
    const auto owner = selectRow.lock();
    return owner ? owner->currentCategoryIndex() : 0;
}

void VelmoraCategoryTableDD::updateCellView(bool isSelect, VelmoraMainCellView& cell, int row) {
    // A row past the list can be asked for when the list has shrunk since the owner recorded its
    // index.
    if (row < 0 || static_cast<std::size_t>(row) >= filterCategories.size()) return;
    const auto& module = *filterCategories[static_cast<std::size_t>(row)];
    const auto marker = cell.leftCustomView.lock();
    const auto title = cell.cellTextField.lock();
    const auto icon = cell.cellImageView.lock();
    if (marker) {
        marker->setWantsLayer(true);
        marker->layer()->setBackgroundColor(isSelect ? UIInfo::nsColor("detail_category_select_leftselectview_color")
                                                     : platform::Color::clear());
    }
    if (title) {
        title->setStringValue(SwitchLanguageService::getLocalString(module.title));
        UIUtil::setTextAttribute(
            *title, UIInfo::nsMyUI(isSelect ? "detail_category_title_font" : "detail_category_title_unselect_font"),
            platform::TextAlignment::center);
    }
    // The current row uses a second image whose name starts with "c": for an image "disk" that is
    // "cdisk_icon", otherwise "disk_icon".
    if (icon) icon->setImage(platform::Image::named((isSelect ? "c" : "") + module.image + "_icon"));
}

std::shared_ptr<platform::View> VelmoraCategoryTableDD::viewFor(platform::TableView& table,
                                                                const platform::TableColumn*, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= filterCategories.size()) return nullptr;
    const auto cell = std::dynamic_pointer_cast<VelmoraMainCellView>(table.makeView(cellName));
    if (!cell) return nullptr;
    updateCellView(row == currentRow(), *cell, row);
    return cell;
}

bool VelmoraCategoryTableDD::shouldSelectRow(platform::TableView& table, int row) {
    const auto restyle = [&](int which, bool isSelect) {
        // The false asks for existing cells only, as in AppKit. A row scrolled out of sight is
        // skipped here and gets its look from viewFor when it is next made.
        if (const auto cell = std::dynamic_pointer_cast<VelmoraMainCellView>(table.viewAt(0, which, false)))
            updateCellView(isSelect, *cell, which);
    };
    restyle(row, true);
    // An owner's index beyond the rows names no cell to restyle.
    if (const int previous = currentRow(); previous != row) restyle(previous, false);
    // The owner records the new row in this handler, so it must run last: called earlier,
    // currentRow would already give the new row and the old one would keep its selected look.
    if (categoryClickEvent) categoryClickEvent(row);
    return true;
}

std::shared_ptr<platform::TableRowView> VelmoraCategoryTableDD::rowViewFor(platform::TableView&, int) {
    auto rowView = std::make_shared<CustomHighlineRowView>();
    rowView->setTableSelectColor(UIInfo::nsColor("detail_category_select_color"));
    return rowView;
}

}  // namespace sweepora
