#pragma once
#include "App/Shell/Base/TopBarLayout.h"

namespace sweepora {

// A detail page `Page` of a feature window that folds the window's top bar away while it is on
// screen.
template <class Page>
class TopBarFolding : public Page {
public:
    using Page::Page;

    void viewDidAppear() override {
        Page::viewDidAppear();
        TopBarLayout::setTopBarShown(*this, false);
    }
    void viewWillDisappear() override {
        Page::viewWillDisappear();
        TopBarLayout::setTopBarShown(*this, true);
    }
};

}  // namespace sweepora
