#include "App/Screens/Clean/Window/CleanRootViewController.h"

#include "App/Shell/Base/TopBarLayout.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Widgets/Scrolling.h"
#include "Platform/AppKit/Event.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

// Above a split view's default, so that only the page tabs take a change of the window's height.
constexpr double holdsItsLength = 260;

// The frame's dividers are the screens' to move: a press on one goes to what lies beneath, so a
// person cannot drag the top bar taller or open the bottom pane.
class FrameSplitView : public SplitView {
public:
    using SplitView::SplitView;
    void mouseDown(const platform::Event& event) override { platform::View::mouseDown(event); }
};

}  // namespace

void CleanRootViewController::loadView() {
    const platform::Rect frame{{0, 0}, windowSize};
    const auto& pages = children();
    const auto pane = [&](std::size_t i, const platform::Rect& place) {
        return i < pages.size() ? TopBarLayout::holder(*pages[i], place) : platform::View::make(place);
    };
    auto split = std::make_shared<FrameSplitView>(frame);
    split->isVertical = false;
    split->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    for (const auto& held : {pane(0, {0, 0, frame.width(), topBarHeight}),
                             pane(1, {0, 0, frame.width(), frame.height() - topBarHeight}),
                             platform::View::make({0, 0, frame.width(), 0})}) {
        // A collapsed pane shows nothing of what it holds.
        held->setWantsLayer(true);
        held->layer()->setMasksToBounds(true);
        split->addArrangedSubview(held);
    }
    split->setPosition(topBarHeight, 0);
    split->setPosition(frame.height(), 1);
    split->setHoldingPriority(holdsItsLength, 0);
    split->setHoldingPriority(holdsItsLength, 2);
    split->arrangedSubviews().front()->identifier = TopBarLayout::barIdentifier;
    frameSplitView = split;
    auto root = platform::View::make(frame);
    root->addSubview(split);
    setView(root);
}

void CleanRootViewController::viewWillAppear() {
    CleanSuperViewController::viewWillAppear();
    setWindowWithoutTitle();
}

void CleanRootViewController::setWindowWithoutTitle() {
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
}

void CleanRootViewController::viewDidAppear() {
    CleanSuperViewController::viewDidAppear();
    const auto window = view()->window();
    if (!window) return;
    const auto link = windowDelegate();
    window->setTitle(link && link->featureInfo() ? link->featureInfo()->title : "LumivexPro");
}

}  // namespace sweepora
