#pragma once
#include "App/Shell/Base/CleanSuperViewController.h"

namespace sweepora {

// Content of a clean feature window: the top bar (child 0) above the page tabs (child 1). The
// window hands itself to this page; every page inside reaches the feature through it, and it keeps
// the state of the feature's screens in `viewStatus`.
class CleanRootViewController : public CleanSuperViewController {
public:
    static constexpr double topBarHeight = 70;
    static constexpr platform::Size windowSize{900, 600};

    void loadView() override;
    void viewWillAppear() override;
};

}  // namespace sweepora
