#include "App/Screens/Maintenance/MaintenanceDetailDetailDD.h"

#include <algorithm>

#include "App/Screens/Lists/FileControls.h"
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
    std::shared_ptr<platform::Button> toggle;
    for (const auto& sub : cell.subviews())
        if (sub->identifier == "switch") toggle = std::dynamic_pointer_cast<platform::Button>(sub);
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
            room.size.width = std::max(0.0, toggle->frame().minX() - gap - room.minX());
            size->setFrame(room);
        }
    } else {
        toggle->setFrameOrigin({std::max(0.0, outlineView.frame().width() - 60), 10});
    }
    const bool off = MaintenanceSwitch::isOff(*node);
    toggle->setImage(platform::Image::named(off ? offImage : onImage));
    // The state says what the picture shows, for whatever reads the control rather than its pixels.
    toggle->setState(off ? 0 : 1);
    std::weak_ptr<DetailInfo> weakNode = node;
    toggle->action = [this, weakNode](platform::Control&) {
        if (const auto clicked = weakNode.lock(); clicked && startOrCloseAction) startOrCloseAction(*clicked);
    };
}

}  // namespace sweepora
