/*
 * Adds the on/off button to a maintenance row and hands the clicks of both of its buttons to
 * callbacks set by the list. The handlers are reached through weak pointers, so a click after the
 * cell has gone does nothing.
 */
#include "App/Screens/Maintenance/MaintenceCommonTableCellView.h"

#include "App/Screens/Maintenance/MaintenanceDetailDetailDD.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Control.h"

namespace sweepora {

void MaintenceCommonTableCellView::addControls() {
    // On and off, a click moving to the other; its list places it in the row.
    auto toggle = CheckBtn::box({0, 10, 28, 20});
    toggle->setAllowsMixedState(false);
    toggle->identifier = "switch";
    toggle->onStateImage = MaintenanceRowSwitch::onImage;
    toggle->offStateImage = MaintenanceRowSwitch::offImage;
    // A mixed state set from code is drawn as off.
    toggle->mixedStateImage = MaintenanceRowSwitch::offImage;
    // Comes after the three images are set, so the picture drawn is one of them.
    toggle->updateStatePicture();
    toggle->autoresizingMask = platform::viewMinXMargin;
    addSubview(toggle);
    stateBtn = toggle;
    std::weak_ptr<MaintenceCommonTableCellView> weak = sharedAs<MaintenceCommonTableCellView>();
    toggle->action = [weak](platform::Control& sender) {
        if (const auto self = weak.lock()) self->startOrCloseEventAction(sender);
    };
    if (const auto box = checkBtn.lock())
        box->action = [weak](platform::Control& sender) {
            if (const auto self = weak.lock()) self->updateChooseBtnStatusAction(sender);
        };
}

void MaintenceCommonTableCellView::startOrCloseEventAction(platform::Control& sender) {
    const auto* toggle = dynamic_cast<CheckBtn*>(&sender);
    // A cell whose callback has not been set yet ignores the click.
    if (toggle && startOrCloseAction) startOrCloseAction(row, toggle->state());
}

void MaintenceCommonTableCellView::updateChooseBtnStatusAction(platform::Control& sender) {
    auto* box = dynamic_cast<CheckBtn*>(&sender);
    if (!box) return;
    if (chooseBtnAction) chooseBtnAction(*box);
    // The callback gets the box by reference and may change its state, so the picture is drawn
    // after it returns.
    box->updateStatePicture();
}

void MaintenceCommonTableCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<MaintenceCommonTableCellView>(table, identifier);
}

}  // namespace sweepora
