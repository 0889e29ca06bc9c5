#pragma once
#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

// The WiFi detail page's two panes, in the order of the feature's categories: the speed test and
// network information (0) and the sweep (1).
class WIFITabViewController : public platform::TabViewController {
public:
    void loadView() override;
    // From pane `oldInt` to pane `toInt` with `option` (none: at once); `toInt` is selected when done.
    void transition(int oldInt, int toInt, unsigned option);
    // Pane `toInt` applies its look again.
    void updateView(int toInt);
};

}  // namespace sweepora
