#pragma once
#include "App/Shell/Base/ToolKitSuperViewController.h"

namespace sweepora {

// Content of a toolkit feature window: the top bar (child 0) above the page tabs (child 1). It makes
// the window title-less and titles it with the feature; every screen of the window reaches the
// window's data through its `windowDelegate`.
class ToolKitRootViewController : public ToolKitSuperViewController {
public:
    static constexpr double topBarHeight = 70;

    // No `setButtonDown(_:)` and no window observers: the handler only looked the title bar up and
    // changed nothing, and this system's windows have no title-bar view to look up.
    void loadView() override;
    void viewWillAppear() override;
    void setWindowWithoutTitle();
};

}  // namespace sweepora
