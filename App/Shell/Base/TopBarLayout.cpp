#include "App/Shell/Base/TopBarLayout.h"

#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora::TopBarLayout {

std::shared_ptr<platform::View> makeRootView(const std::vector<std::shared_ptr<platform::ViewController>>& pages,
                                             const platform::Rect& frame, double topBarHeight) {
    auto root = platform::View::make(frame);
    if (!pages.empty()) {
        auto top = pages[0]->view();
        top->setFrame({0, frame.height() - topBarHeight, frame.width(), topBarHeight});
        top->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin;
        root->addSubview(top);
    }
    if (pages.size() > 1) {
        auto rest = pages[1]->view();
        rest->setFrame({0, 0, frame.width(), frame.height() - topBarHeight});
        rest->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
        root->addSubview(rest);
    }
    return root;
}

}  // namespace sweepora::TopBarLayout
