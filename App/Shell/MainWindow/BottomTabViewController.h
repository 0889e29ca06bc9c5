#pragma once
#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

// The main window's module pages, one tab per module in table order (status, clean, toolkit); a
// horizontal swipe over them moves to the next or previous module through the top bar.
class BottomTabViewController : public platform::TabViewController {
public:
    void viewWillAppear() override;
    void scrollWheel(const platform::Event& event) override;
};

}  // namespace sweepora
