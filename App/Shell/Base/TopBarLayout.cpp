#include "App/Shell/Base/TopBarLayout.h"

#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora::TopBarLayout {

namespace {

// Each page fills a holder of its own, which takes the window's resizing: a page may then make its
// view follow whatever holds it (as the pages' bases do) without the bar growing with the window.
void addHeld(platform::View& root, platform::ViewController& page, const platform::Rect& frame, unsigned resizing) {
    auto held = holder(page, frame);
    held->autoresizingMask = resizing;
    root.addSubview(held);
}

}  // namespace

std::shared_ptr<platform::View> holder(platform::ViewController& page, const platform::Rect& frame) {
    auto holder = platform::View::make(frame);
    const auto view = page.view();
    view->setFrame({{0, 0}, frame.size});
    view->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    holder->addSubview(view);
    return holder;
}

std::shared_ptr<platform::View> makeRootView(const std::vector<std::shared_ptr<platform::ViewController>>& pages,
                                             const platform::Rect& frame, double topBarHeight) {
    auto root = platform::View::make(frame);
    if (!pages.empty())
        addHeld(*root, *pages[0], {0, frame.height() - topBarHeight, frame.width(), topBarHeight},
                platform::viewWidthSizable | platform::viewMinYMargin);
    if (pages.size() > 1)
        addHeld(*root, *pages[1], {0, 0, frame.width(), frame.height() - topBarHeight},
                platform::viewWidthSizable | platform::viewHeightSizable);
    return root;
}

void setTopBarShown(platform::View& root, bool shown, double topBarHeight) {
    const auto& holders = root.subviews();
    if (holders.size() < 2) return;
    const double height = root.frame().height();
    for (const auto& bar : holders[0]->subviews()) bar->setHidden(!shown);
    holders[1]->setFrame({0, 0, root.frame().width(), shown ? height - topBarHeight : height});
}

}  // namespace sweepora::TopBarLayout
