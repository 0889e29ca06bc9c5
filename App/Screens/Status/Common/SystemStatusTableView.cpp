/*
 * Fills legend cells whose controls are found by tag, with texts and dot made by the base class.
 */
#include "App/Screens/Status/Common/SystemStatusTableView.h"

#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

std::shared_ptr<platform::View> SystemStatusTableView::viewFor(platform::TableView& table, const platform::TableColumn*,
                                                               int row) {
    const auto cell = table.makeView(cellName);
    // A row out of range gets its cell back unfilled rather than no view.
    if (!cell || row < 0 || row >= static_cast<int>(machineInfo.size())) return cell;
    const StatusRow& reading = machineInfo[static_cast<std::size_t>(row)];
    // A missing tag or a control of another type gives null, and that part is skipped.
    if (const auto title = std::dynamic_pointer_cast<platform::TextField>(cell->viewWithTag(100)))
        title->setStringValue(titleText(reading.name));
    if (const auto percent = std::dynamic_pointer_cast<platform::TextField>(cell->viewWithTag(101)))
        percent->setStringValue(percentText(reading.size));
    // Row 0 takes "charts-color-1".
    if (const auto dot = std::dynamic_pointer_cast<platform::Button>(cell->viewWithTag(102)))
        makeDot(*dot, "charts-color-" + std::to_string(row + 1));
    return cell;
}

}  // namespace sweepora
