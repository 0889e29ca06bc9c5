#pragma once
#include "App/UI/Widgets/OffsetCells.h"

namespace sweepora {

// The cell of the big feature buttons of the clean and toolkit pages: the image always at (53, 30)
// of the button at the size the layout gave it, the title where the layout puts it.
class VelmoraMainBtnView : public MainbtnCellView {
protected:
    platform::Point imageOrigin() const override { return {53, 30}; }
    double titleDrop() const override { return 0; }
};

}  // namespace sweepora
