#include "App/Alternate/Hide/VelmoraHideDetailDetailDD.h"

#include "App/Screens/Hide/HideDetailOutlineViewCell.h"

namespace sweepora {

std::shared_ptr<platform::View> VelmoraHideDetailDetailDD::viewFor(platform::OutlineView& outline,
                                                                   const platform::TableColumn*,
                                                                   const platform::OutlineItem& item) {
    const auto cell = filledCell(outline, item);
    if (!cell) return nullptr;
    auto& toggle = *cell->watchPathBtn;
    toggle.onStateImage = "HideSelect";
    toggle.offStateImage = "HideUnSelect";
    toggle.mixedStateImage = "HideUnSelect";
    toggle.updateStatePicture();
    return cell;
}

}  // namespace sweepora
