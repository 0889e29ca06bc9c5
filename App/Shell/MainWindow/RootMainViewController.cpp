#include "App/Shell/MainWindow/RootMainViewController.h"

#include "App/Shell/Base/WindowStyle.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

std::shared_ptr<platform::ViewController> RootMainViewController::topMainViewController;
std::shared_ptr<platform::TabViewController> RootMainViewController::bottomTabViewController;

void RootMainViewController::loadView() {
    const platform::Rect frame{0, 0, 980, 640};
    auto root = platform::View::make(frame);
    const auto& kids = children();
    // Top bar along the top edge (y up), the module pages below it.
    if (!kids.empty()) {
        auto top = kids[0]->view();
        top->setFrame({0, frame.height() - topBarHeight, frame.width(), topBarHeight});
        top->autoresizingMask = platform::viewWidthSizable | platform::viewMinYMargin;
        root->addSubview(top);
    }
    if (kids.size() > 1) {
        auto pages = kids[1]->view();
        pages->setFrame({0, 0, frame.width(), frame.height() - topBarHeight});
        pages->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
        root->addSubview(pages);
    }
    setView(root);
}

void RootMainViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const auto& kids = children();
    topMainViewController = kids.empty() ? nullptr : kids[0];
    bottomTabViewController =
        kids.size() < 2 ? nullptr : std::dynamic_pointer_cast<platform::TabViewController>(kids[1]);
}

void RootMainViewController::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    setWindowWithoutTitle();
}

void RootMainViewController::setWindowWithoutTitle() {
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
}

}  // namespace sweepora
