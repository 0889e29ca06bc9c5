#include "App/Shell/Base/TopBarLayout.h"

#include <algorithm>

#include "Platform/AppKit/SplitView.h"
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

// The length each folded split frame's bar had, to give it back.
struct FoldedBar {
    std::weak_ptr<platform::SplitView> split;
    double length = 0;
};

std::vector<FoldedBar>& foldedBars() {
    static std::vector<FoldedBar> folded;
    return folded;
}

// The bar's pane gives its length to the tabs' pane while it is hidden, and takes it back.
void setBarPaneShown(platform::SplitView& split, bool shown) {
    auto& folded = foldedBars();
    std::erase_if(folded, [](const FoldedBar& bar) { return bar.split.expired(); });
    const auto here = std::find_if(folded.begin(), folded.end(),
                                   [&](const FoldedBar& bar) { return bar.split.lock().get() == &split; });
    const auto& bar = split.arrangedSubviews().front();
    if (!shown && here == folded.end()) {
        folded.push_back({split.sharedAs<platform::SplitView>(), bar->frame().height()});
        split.setPaneHidden(bar, 0, true);
    } else if (shown && here != folded.end()) {
        const double length = here->length;
        folded.erase(here);
        split.setPaneHidden(bar, 0, false);
        split.setPosition(length, 0);
    }
}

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
    if (!root || !root->isViewLoaded()) return;
    const auto view = root->view();
    if (auto* made = dynamic_cast<Root*>(view.get())) return setTopBarShown(*made, shown, made->topBarHeight);
    // A frame whose first view is a split view of the bar's pane and, across the first divider, the
    // tabs' pane.
    const auto split =
        view->subviews().empty() ? nullptr : std::dynamic_pointer_cast<platform::SplitView>(view->subviews()[0]);
    if (!split || split->isVertical || split->arrangedSubviews().size() < 2 || !tabs->isViewLoaded()) return;
    if (tabs->view()->isDescendantOf(*split->arrangedSubviews()[1])) setBarPaneShown(*split, shown);
}

}  // namespace sweepora::TopBarLayout
