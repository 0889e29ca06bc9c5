/*
 * Reuses the parent's row building and then hides the date field of the finished cell, on each
 * call, so a reused cell is covered too.
 */
#include "App/Alternate/Maintenance/VelmoraMaintenanceDetailDD.h"

#include "Platform/AppKit/TextField.h"

namespace sweepora {

std::shared_ptr<platform::View> VelmoraMaintenanceDetailDD::viewFor(platform::OutlineView& outlineView,
                                                                    const platform::TableColumn* column,
                                                                    const platform::OutlineItem& item) {
    auto view = VelmoraDetailDetailDD::viewFor(outlineView, column, item);
    // The parent's view may be null; the cast then gives null and it is returned unchanged.
    if (const auto* cell = dynamic_cast<VelmoraDetailDetailCellView*>(view.get()))
        if (const auto date = cell->dateTextField.lock()) date->setHidden(true);
    return view;
}

}  // namespace sweepora
