#pragma once
#include <functional>
#include <memory>

#include "App/Model/DetailInfo.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "Platform/AppKit/OutlineView.h"

namespace platform {
class Button;
}

namespace sweepora {

class MaintenceCommonTableCellView;

// What every skin's maintenance item rows share: the switch of a row, at the right edge of the list,
// that shows whether the desktop starts the item (off when it lies in a " Display" folder) and asks
// to move it when clicked. Every row made gets it, however far down the list. A click names the item
// the list shows in its row when it is clicked: the row is given again at every fill, and a search,
// a sort or a removal fills the rows again.
class MaintenanceRowSwitch {
public:
    static constexpr const char* onImage = "MaintanenceOn";
    static constexpr const char* offImage = "MaintanenceOff";

    // The switch of a row was clicked.
    std::function<void(DetailInfo& node)> startOrCloseAction;

    // Adds (or finds again) the switch of `cell`, the row of `node`.
    void attach(platform::OutlineView& outlineView, platform::View& cell, const std::shared_ptr<DetailInfo>& node);

private:
    // A row cell with a switch of its own reports its row: the item is the one the list shows there.
    void fill(platform::OutlineView& outlineView, MaintenceCommonTableCellView& cell,
              const std::shared_ptr<DetailInfo>& node);
};

// The items of a maintenance category over a skin's file rows `RowsDD`, the switch added: the
// standard screen's rows are MaintenceCommonTableCellViews with a switch of their own; the other
// skin's rows get one.
template <class RowsDD>
class MaintenanceRows : public RowsDD, public MaintenanceRowSwitch {
public:
    using RowsDD::RowsDD;

    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override {
        auto view = RowsDD::viewFor(outlineView, column, item);
        const auto node = std::static_pointer_cast<DetailInfo>(item);
        if (dynamic_cast<platform::TableCellView*>(view.get()) && node) attach(outlineView, *view, node);
        return view;
    }
};

using MaintenanceDetailDetailDD = MaintenanceRows<DetailDetailDD>;

}  // namespace sweepora
