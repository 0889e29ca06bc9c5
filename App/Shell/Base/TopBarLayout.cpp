#include "App/Shell/Base/TopBarLayout.h"

#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora::TopBarLayout {

namespace {

// A root made here knows its bar's height, so that a page can fold the bar of whichever window
// holds it.
class Root : public platform::View {
public:
    Root(const platform::Rect& frame, double topBarHeight) : platform::View(frame), topBarHeight(topBarHeight) {}
    const double topBarHeight;
};

// Each page fills a holder of its own, which takes the window's resizing: a page may then make its
// view follow whatever holds it (as the pages' bases do) without the bar growing with the window.
void addHeld(platform::View& root, platform::ViewController& page, const platform::Rect& frame, unsigned resizing) {
    auto holder = platform::View::make(frame);
    holder->autoresizingMask = resizing;
    root.addSubview(holder);
    const auto view = page.view();
    view->setFrame({{0, 0}, frame.size});
    view->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    holder->addSubview(view);
}

}  // namespace

std::shared_ptr<platform::View> makeRootView(const std::vector<std::shared_ptr<platform::ViewController>>& pages,
                                             const platform::Rect& frame, double topBarHeight) {
    auto root = std::make_shared<Root>(frame, topBarHeight);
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

void setTopBarShown(const platform::ViewController& page, bool shown) {
    const auto tabs = page.parent();
    const auto root = tabs ? tabs->parent() : nullptr;
    auto* made = root && root->isViewLoaded() ? dynamic_cast<Root*>(root->view().get()) : nullptr;
    if (made) setTopBarShown(*made, shown, made->topBarHeight);
}

}  // namespace sweepora::TopBarLayout
