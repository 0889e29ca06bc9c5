#pragma once
#include <functional>

#include "App/Screens/Lists/DetailDetailDD.h"

namespace sweepora {

// The items of a maintenance category: the file rows of every list, each with a switch that
// shows whether the desktop starts the item (off when it lies in a " Display" folder) and asks
// to move it when clicked.
class MaintenanceDetailDetailDD : public DetailDetailDD {
public:
    using DetailDetailDD::DetailDetailDD;
    static constexpr const char* onImage = "MaintanenceOn";
    static constexpr const char* offImage = "MaintanenceOff";

    // The switch of a row was clicked.
    std::function<void(DetailInfo& node)> startOrCloseAction;

    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
};

}  // namespace sweepora
