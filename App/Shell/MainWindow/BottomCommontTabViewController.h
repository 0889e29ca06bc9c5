#pragma once
#include <memory>
#include <string>

#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

// A module's page container: child 0 is the page of the "regular" edition, child 1 that of "pro".
// Each time it is about to appear it shows the child of the edition the top bar wrote in `version`;
// its selected tab stays as it is, only the shown child view is swapped.
class BottomCommontTabViewController : public platform::TabViewController {
public:
    std::string version;
    int currentIndex = 0;

    void viewWillAppear() override;
    void transtionViewController();
    // The child on screen.
    std::shared_ptr<platform::ViewController> shownChild() const;
};

class BottomCleanMainTabView : public BottomCommontTabViewController {};
class BottomToolKitTabView : public BottomCommontTabViewController {};

}  // namespace sweepora
