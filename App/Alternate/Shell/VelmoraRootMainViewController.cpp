/*
 * Builds the window's content at the layout's fixed size, with the bar height set aside, and
 * restyles and retitles the window on each appearance. The window is reached through the view, so
 * the view has to sit in one for the styling to happen.
 */
#include "App/Alternate/Shell/VelmoraRootMainViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Shell/Base/TopBarLayout.h"
#include "App/Shell/Base/WindowStyle.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void VelmoraRootMainViewController::loadView() {
    setView(TopBarLayout::makeRootView(children(), {{0, 0}, VelmoraLayout::windowSize}, VelmoraLayout::barHeight));
}

void VelmoraRootMainViewController::viewWillAppear() {
    platform::ViewController::viewWillAppear();
    setWindowWithoutTitle();
}

void VelmoraRootMainViewController::setWindowWithoutTitle() {
    const auto window = view()->window();
    if (!window) return;
    WindowStyle::makeTitleless(*window);
    window->setTitle(AlternateStyling::displayText("product_name"));
}

}  // namespace sweepora
