#pragma once
#include <functional>
#include <memory>
#include <string>

#include "App/Screens/Lists/DetailDetailDD.h"

namespace platform {
class Control;
}

namespace sweepora {

class CheckBtn;

// One item row of the standard maintenance screen: the file row's box, name and size, without its
// reveal button, and the on/off button that switches the item. The cell knows no item: its list installs the two
// callbacks and the row at every fill, and the cell hands its clicks to them.
class MaintenceCommonTableCellView : public DetailDetailCellView {
public:
    using DetailDetailCellView::DetailDetailCellView;

    std::weak_ptr<CheckBtn> stateBtn;
    // The row the list filled the cell for last, handed back by the on/off callback.
    int row = 0;
    // Called with the row and the on/off button's state after the click (1 on, 0 off, -1 mixed).
    std::function<void(int row, int state)> startOrCloseAction;
    // Called with the box that was clicked.
    std::function<void(CheckBtn& box)> chooseBtnAction;

    // The on/off button's action: its click goes to the callback; the picture stays until the list
    // fills the row again.
    void startOrCloseEventAction(platform::Control& sender);
    // The box's action: its click goes to the callback, and the box shows its new state.
    void updateChooseBtnStatusAction(platform::Control& sender);

    static void registerIn(platform::TableView& table, const std::string& identifier);

protected:
    void addControls() override;
    bool revealsItsFile() const override { return false; }
};

}  // namespace sweepora
