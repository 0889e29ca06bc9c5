/*
 * Stacks the child pages into one root view and publishes the first two by position, so the order
 * of the children decides which page becomes the bar and which the tabs.
 */
#include "App/Shell/MainWindow/RootMainViewController.h"

#include "App/Shell/Base/TopBarLayout.h"
#include "App/Shell/Base/WindowStyle.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

std::shared_ptr<platform::ViewController> RootMainViewController::topMainViewController;
std::shared_ptr<platform::TabViewController> RootMainViewController::bottomTabViewController;

void RootMainViewController::loadView() {
    setView(TopBarLayout::makeRootView(children(), {0, 0, 980, 640}, topBarHeight));
}

void RootMainViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    const auto& kids = children();
    topMainViewController = kids.empty() ? nullptr : kids[0];
    // The cast gives null when the second child is no tab controller, so readers of this static
    // test it, as the top bar does.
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
