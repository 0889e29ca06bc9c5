/*
 * Fills a legend cell from the row list kept by the base class. The dashboard hands over the same
 * sorted list it draws the arcs from, so row number and arc number agree, and with them the
 * colours.
 */
#include "App/Alternate/Status/VelmoraStatusDetailDD.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Status/Common/StatusCellView.h"
#include "App/Screens/Status/Common/StatusLists.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

std::shared_ptr<platform::View> VelmoraStatusDetailDD::viewFor(platform::TableView& table, const platform::TableColumn*,
                                                               int row) {
    const auto cell = std::dynamic_pointer_cast<StatusCellView>(table.makeView(cellName));
    // A cell of another type gives no view. The range check covers a table that asks for a row the
    // current list does not have: with 3 rows, 0 to 2 pass while -1 and 3 return null.
    if (!cell || row < 0 || static_cast<std::size_t>(row) >= machineInfo.size()) return nullptr;
    const StatusRow& reading = machineInfo[static_cast<std::size_t>(row)];
    // Each part of the cell is held weakly and is skipped if gone, so the others are still filled.
    if (const auto title = cell->titleTextField.lock()) {
        title->setStringValue(AlternateStyling::displayText(reading.name) + ":");
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("status_tableview_title_font"), platform::TextAlignment::left);
    }
    if (const auto percent = cell->percentTextField.lock()) {
        percent->setStringValue(percentText(reading.size));
        UIUtil::setTextAttribute(*percent, UIInfo::nsMyUI("status_tableview_percent_font"), platform::TextAlignment::right);
    }
    if (const auto swatch = cell->imageViews.lock()) {
        swatch->setWantsLayer(true);
        swatch->layer()->setCornerRadius(4.0);
        swatch->layer()->setMasksToBounds(true);
        swatch->layer()->setBackgroundColor(UIInfo::nsColor(StatusLists::chartColour(static_cast<std::size_t>(row))));
    }
    return cell;
}

}  // namespace sweepora
