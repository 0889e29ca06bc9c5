#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"

#include "App/Shell/Base/WindowStyle.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void ToolKitRootViewController::loadView() {
    const platform::Rect frame{0, 0, 900, 600};
    auto root = platform::View::make(frame);
    const auto& kids = children();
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

void ToolKitRootViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setWindowWithoutTitle();
    const auto window = view()->window();
    if (!window) return;
    const auto link = windowDelegate();
    window->setTitle(link && link->featureInfo() ? link->featureInfo()->title : "LumivexPro");
}

void ToolKitRootViewController::setWindowWithoutTitle() {
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
}

}  // namespace sweepora
