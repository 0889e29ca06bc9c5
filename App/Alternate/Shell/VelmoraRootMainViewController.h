#pragma once
#include "Platform/AppKit/ViewController.h"

namespace sweepora {

// The window's content: the product-name bar (first child) above the page tabs (second child). Each
// time it appears the window shows no title bar of its own, moves by its background and carries the
// product name as its title.
class VelmoraRootMainViewController : public platform::ViewController {
public:
    void loadView() override;
    void viewWillAppear() override;
    // Applies only while the view has a window; the next appearance catches up otherwise.
    void setWindowWithoutTitle();
};

}  // namespace sweepora
