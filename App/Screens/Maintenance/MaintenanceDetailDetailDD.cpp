/*
 * Puts the on/off switch into a maintenance row and routes its clicks to startOrCloseAction.
 * attach finds or makes the button, places it and sets its picture from the item's present state.
 * A row cell with a switch of its own then goes to fill, which wires the click through the row
 * number; in another cell the button calls back with the item itself. A click changes no picture
 * here: that takes another attach.
 */
#include "App/Screens/Maintenance/MaintenanceDetailDetailDD.h"

#include <algorithm>

#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Maintenance/MaintenceCommonTableCellView.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {
constexpr double gap = 4;
}  // namespace

void MaintenanceRowSwitch::attach(platform::OutlineView& outlineView, platform::View& cell,
                                  const std::shared_ptr<DetailInfo>& node) {
    auto* own = dynamic_cast<MaintenceCommonTableCellView*>(&cell);
    std::shared_ptr<platform::Button> toggle = own ? own->stateBtn.lock() : nullptr;
    // A reused cell may already carry a switch from an earlier fill; finding it by its identifier
    // keeps a second one from being stacked on top.
    for (const auto& sub : cell.subviews())
        if (!own && sub->identifier == "switch") toggle = std::dynamic_pointer_cast<platform::Button>(sub);
    if (!toggle) {
        toggle = platform::Button::make({0, 10, 28, 20});
        toggle->identifier = "switch";
        toggle->setBordered(false);
        cell.addSubview(toggle);
    }
    // At the right edge of the list, whichever skin's width it has; in a row with a reveal button,
    // just before that button, the size giving up the room, so neither covers the other.
    const auto* fileRow = dynamic_cast<DetailDetailCellView*>(&cell);
    const auto reveal = fileRow ? fileRow->watchPathBtn.lock() : nullptr;
    if (reveal) {
        const platform::Rect beside = reveal->frame();
        toggle->setFrameOrigin(
            {beside.minX() - gap - toggle->frame().width(), beside.midY() - toggle->frame().height() / 2});
        toggle->autoresizingMask = platform::viewMinXMargin;
        if (const auto size = fileRow->sizeTextField.lock()) {
            platform::Rect room = size->frame();
            // With the reveal button at x 500 and a switch 28 wide, the switch starts at 468; a
            // size field starting at 380 then gets 468 - 4 - 380 = 84. The field's left edge stays
            // put, so filling the row again gives the same width instead of shrinking it further.
            room.size.width = std::max(0.0, toggle->frame().minX() - gap - room.minX());
            size->setFrame(room);
        }
    } else {
        // A list 580 wide puts the switch at x 520; one narrower than 60 puts it at 0 rather than
        // outside the row.
        toggle->setFrameOrigin({std::max(0.0, outlineView.frame().width() - 60), 10});
    }
    const bool off = MaintenanceSwitch::isOff(*node);
    toggle->setImage(platform::Image::named(off ? offImage : onImage));
    // The state says what the picture shows, for whatever reads the control rather than its pixels.
    toggle->setState(off ? 0 : 1);
    if (own) {
        fill(outlineView, *own, node);
        return;
    }
    // The handler is stored in the button, so it holds the item weakly and does not keep a removed
    // one alive.
    std::weak_ptr<DetailInfo> weakNode = node;
    toggle->action = [this, weakNode](platform::Control&) {
        if (const auto clicked = weakNode.lock(); clicked && startOrCloseAction) startOrCloseAction(*clicked);
    };
}

void MaintenanceRowSwitch::fill(platform::OutlineView& outlineView, MaintenceCommonTableCellView& cell,
                                const std::shared_ptr<DetailInfo>& node) {
    cell.row = outlineView.rowForItem(node);
    std::weak_ptr<platform::OutlineView> outline = outlineView.sharedAs<platform::OutlineView>();
    // The item is looked up at click time, so a row that no longer exists, or a list that is gone,
    // makes the click do nothing.
    cell.startOrCloseAction = [this, outline](int row, int) {
        const auto shown = outline.lock();
        const auto clicked = shown ? std::static_pointer_cast<DetailInfo>(shown->itemAtRow(row)) : nullptr;
        if (clicked && startOrCloseAction) startOrCloseAction(*clicked);
    };
    // The list's tick goes through the cell, which then shows the box's new state.
    const auto box = cell.checkBtn.lock();
    if (!box || !box->action) return;
    // The list's handler has to be moved out before box->action is replaced below; taken
    // afterwards, it would be the forwarding handler itself.
    cell.chooseBtnAction = [ticked = std::move(box->action)](CheckBtn& clicked) { ticked(clicked); };
    std::weak_ptr<MaintenceCommonTableCellView> weakCell = cell.sharedAs<MaintenceCommonTableCellView>();
    box->action = [weakCell](platform::Control& sender) {
        if (const auto self = weakCell.lock()) self->updateChooseBtnStatusAction(sender);
    };
}

}  // namespace sweepora
