#pragma once
#include <memory>

#include "App/Shell/Base/CleanSuperViewController.h"

namespace platform {
class SplitView;
}

namespace sweepora {

// Content of a clean feature window: a split view of the top bar (child 0) above the page tabs
// (child 1). The window hands itself to this page; every page inside reaches the feature through
// it, and it keeps the state of the feature's screens in `viewStatus`.
class CleanRootViewController : public CleanSuperViewController {
public:
    static constexpr double topBarHeight = 70;
    static constexpr platform::Size windowSize{900, 600};

    // The split view that fills the page, stacked: the top bar's pane (0), the page tabs' (1) and a
    // pane closed at the bottom (2), for the result screens to open. The frame never moves them.
    std::weak_ptr<platform::SplitView> frameSplitView;

    // No `setButtonDown(_:)` and no window observers: the handler only looked the title bar up and
    // changed nothing, and this system's windows have no title-bar view to look up.
    void loadView() override;
    void viewWillAppear() override;
    // Titles the window with its feature's title as the module table has it, in every language.
    void viewDidAppear() override;
    void setWindowWithoutTitle();
};

}  // namespace sweepora
