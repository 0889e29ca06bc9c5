/*
 * Fills one legend cell per reading: the table makes the cell by name, the base class formats the
 * texts, and the row's position picks the dot's colour.
 */
#include "App/Screens/Status/Common/StatusDetailDD.h"

#include "App/Screens/Status/Common/StatusCellView.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// Three rows give "charts-color-0", "charts-color-1" and "charts-color-end"; a single row gets the
// end colour at once. The key depends on the row count, so a row's colour can change when the list
// grows or shrinks.
std::string StatusDetailDD::colourKey(int row, int rowCount) {
    return row == rowCount - 1 ? "charts-color-end" : "charts-color-" + std::to_string(row);
}

std::shared_ptr<platform::View> StatusDetailDD::viewFor(platform::TableView& table, const platform::TableColumn*,
                                                        int row) {
    // The cast yields null if the name produces another kind of cell, and the row then has no
    // view.
    const auto cell = std::dynamic_pointer_cast<StatusCellView>(table.makeView(cellName));
    if (!cell || row < 0 || row >= static_cast<int>(machineInfo.size())) return nullptr;
    const StatusRow& reading = machineInfo[static_cast<std::size_t>(row)];
    if (const auto title = cell->titleTextField.lock()) {
        title->setStringValue(titleText(reading.name));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("status_tableview_title_font"), platform::TextAlignment::left);
    }
    if (const auto percent = cell->percentTextField.lock()) {
        percent->setStringValue(percentText(reading.size));
        UIUtil::setTextAttribute(*percent, UIInfo::nsMyUI("status_tableview_percent_font"),
                                 platform::TextAlignment::right);
    }
    if (const auto dot = cell->imageViews.lock()) makeDot(*dot, colourKey(row, static_cast<int>(machineInfo.size())));
    return cell;
}

}  // namespace sweepora
