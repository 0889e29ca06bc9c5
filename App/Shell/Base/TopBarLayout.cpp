#include "App/Shell/Base/TopBarLayout.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Platform/AppKit/SplitView.h"
#include "Platform/AppKit/TimedProgress.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora::TopBarLayout {

namespace {

// The root keeps its bar's height and the fold running, so that showing the bar stops it.
class Root : public platform::View {
public:
    Root(const platform::Rect& frame, double topBarHeight) : platform::View(frame), topBarHeight(topBarHeight) {}
    const double topBarHeight;
    std::optional<platform::TimedProgress> folding;

    void stopFolding() {
        if (folding) folding->cancel();
        folding.reset();
    }
    // The second page's holder `covered` points of the bar's height up into it.
    void placePages(double covered) {
        const auto& holders = subviews();
        if (holders.size() < 2) return;
        const double height = frame().height();
        holders[1]->setFrame({0, 0, frame().width(), height - topBarHeight + covered});
    }
    void setBarHidden(bool hidden) {
        const auto& holder = subviews().front();
        holder->setHidden(hidden);
        for (const auto& bar : holder->subviews()) bar->setHidden(hidden);
    }
};

// A frame whose first view is a split view stacking the bar's pane and, across the first divider,
// the tabs' pane: its split view, else null.
std::shared_ptr<platform::SplitView> frameSplit(const platform::View& frame) {
    const auto& views = frame.subviews();
    auto split = views.empty() ? nullptr : std::dynamic_pointer_cast<platform::SplitView>(views.front());
    return split && !split->isVertical && split->arrangedSubviews().size() > 1 ? split : nullptr;
}

// The length each split frame's bar had when a fold began, to give it back.
struct FoldedBar {
    std::weak_ptr<platform::SplitView> split;
    double length = 0;
};

std::vector<FoldedBar>& foldedBars() {
    static std::vector<FoldedBar> folded;
    return folded;
}

std::vector<FoldedBar>::iterator foldedBar(const platform::SplitView& split) {
    auto& folded = foldedBars();
    std::erase_if(folded, [](const FoldedBar& bar) { return bar.split.expired(); });
    return std::find_if(folded.begin(), folded.end(),
                        [&](const FoldedBar& bar) { return bar.split.lock().get() == &split; });
}

// Remembers the bar's length before a fold takes it, once.
void rememberBar(platform::SplitView& split) {
    const auto& bar = split.arrangedSubviews().front();
    if (foldedBar(split) == foldedBars().end() && !bar->isHidden())
        foldedBars().push_back({split.sharedAs<platform::SplitView>(), bar->frame().height()});
}

// The bar's pane back at once with the length it had, a fold under way stopped.
void showBarPane(platform::SplitView& split) {
    const auto here = foldedBar(split);
    if (here == foldedBars().end()) return;
    const double length = here->length;
    foldedBars().erase(here);
    split.setPaneHidden(split.arrangedSubviews().front(), 0, false);
    split.setPosition(length, 0);
}

// Each page fills a holder of its own, which takes the window's resizing: a page may then make its
// view follow whatever holds it (as the pages' bases do) without the bar growing with the window.
std::shared_ptr<platform::View> addHeld(platform::View& root, platform::ViewController& page,
                                        const platform::Rect& frame, unsigned resizing) {
    auto held = holder(page, frame);
    held->autoresizingMask = resizing;
    root.addSubview(held);
    return held;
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
    auto root = std::make_shared<Root>(frame, topBarHeight);
    if (!pages.empty())
        addHeld(*root, *pages[0], {0, frame.height() - topBarHeight, frame.width(), topBarHeight},
                platform::viewWidthSizable | platform::viewMinYMargin)
            ->identifier = barIdentifier;
    if (pages.size() > 1)
        addHeld(*root, *pages[1], {0, 0, frame.width(), frame.height() - topBarHeight},
                platform::viewWidthSizable | platform::viewHeightSizable);
    return root;
}

std::shared_ptr<platform::View> rootHolding(const platform::ViewController& page) {
    const auto tabs = page.parent();
    const auto frame = tabs ? tabs->parent() : nullptr;
    if (!frame || !frame->isViewLoaded()) return nullptr;
    const auto view = frame->view();
    if (std::dynamic_pointer_cast<Root>(view)) return view;
    const auto split = frameSplit(*view);
    return split && tabs->isViewLoaded() && tabs->view()->isDescendantOf(*split->arrangedSubviews()[1]) ? view : nullptr;
}

void setTopBarShown(platform::View& view, bool shown) {
    auto* root = dynamic_cast<Root*>(&view);
    if (const auto split = root ? nullptr : frameSplit(view)) {
        if (shown) return showBarPane(*split);
        rememberBar(*split);
        return split->setPaneHidden(split->arrangedSubviews().front(), 0, true);
    }
    if (!root || root->subviews().size() < 2) return;
    root->stopFolding();
    root->setBarHidden(!shown);
    root->placePages(shown ? 0 : root->topBarHeight);
}

void foldTopBar(platform::View& view, double seconds, std::function<void()> folded) {
    auto* root = dynamic_cast<Root*>(&view);
    if (const auto split = root ? nullptr : frameSplit(view)) {
        const auto bar = split->arrangedSubviews().front();
        if (bar->isHidden()) return folded ? folded() : void();
        rememberBar(*split);
        // The bar's pane collapses, its length going to the tabs' pane; then it is hidden.
        double last = bar->frame().height();
        return split->togglePane(bar, 0, last, seconds,
                                 [weak = std::weak_ptr<platform::SplitView>(split), bar, folded = std::move(folded)] {
                                     if (const auto self = weak.lock()) self->setPaneHidden(bar, 0, true);
                                     if (folded) folded();
                                 });
    }
    if (!root || root->subviews().size() < 2) return;
    root->stopFolding();
    const auto hide = [weak = std::weak_ptr<Root>(root->sharedAs<Root>()), folded = std::move(folded)] {
        if (const auto self = weak.lock()) {
            self->folding.reset();
            self->setBarHidden(true);
            self->placePages(self->topBarHeight);
        }
        if (folded) folded();
    };
    const auto& pages = root->subviews()[1];
    const double covered = pages->frame().height() - (root->frame().height() - root->topBarHeight);
    if (seconds <= 0 || covered >= root->topBarHeight) return hide();
    root->folding = platform::TimedProgress::start(
        seconds,
        [weak = std::weak_ptr<Root>(root->sharedAs<Root>()), covered](double progress) {
            const auto self = weak.lock();
            if (!self) return false;
            self->placePages(covered + (self->topBarHeight - covered) * progress);
            return true;
        },
        hide);
}

}  // namespace sweepora::TopBarLayout
