#pragma once
#include <memory>

#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

// Content of the main window: the top bar (child 0) above the module page container (child 1),
// published in statics so that the two can reach each other. It makes the window title-less with
// its content under the transparent title bar.
class RootMainViewController : public platform::ViewController {
public:
    static std::shared_ptr<platform::ViewController> topMainViewController;
    static std::shared_ptr<platform::TabViewController> bottomTabViewController;

    static constexpr double topBarHeight = 90;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void setWindowWithoutTitle();
};

}  // namespace sweepora
