#include "App/Screens/Maintenance/MaintenanceDetailDetailDD.h"

#include <algorithm>

#include "App/Service/Maintenance/MaintenanceSwitch.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/OutlineView.h"

namespace sweepora {

std::shared_ptr<platform::View> MaintenanceDetailDetailDD::viewFor(platform::OutlineView& outlineView,
                                                                   const platform::TableColumn* column,
                                                                   const platform::OutlineItem& item) {
    auto view = DetailDetailDD::viewFor(outlineView, column, item);
    auto* cell = dynamic_cast<DetailDetailCellView*>(view.get());
    const auto node = std::static_pointer_cast<DetailInfo>(item);
    if (!cell || !node) return view;
    std::shared_ptr<platform::Button> toggle;
    for (const auto& sub : cell->subviews())
        if (sub->identifier == "switch") toggle = std::dynamic_pointer_cast<platform::Button>(sub);
    if (!toggle) {
        toggle = platform::Button::make({0, 10, 28, 20});
        toggle->identifier = "switch";
        toggle->setBordered(false);
        cell->addSubview(toggle);
    }
    // At the right edge of the list, whichever skin's width it has.
    toggle->setFrameOrigin({std::max(0.0, outlineView.frame().width() - 60), 10});
    const bool off = MaintenanceSwitch::isOff(*node);
    toggle->setImage(platform::Image::named(off ? offImage : onImage));
    toggle->toolTip = off ? "Off" : "On";
    std::weak_ptr<DetailInfo> weakNode = node;
    toggle->action = [this, weakNode](platform::Control&) {
        if (const auto clicked = weakNode.lock(); clicked && startOrCloseAction) startOrCloseAction(*clicked);
    };
    return view;
}

}  // namespace sweepora
