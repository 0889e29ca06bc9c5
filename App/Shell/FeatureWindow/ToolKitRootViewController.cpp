#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"

#include "App/Shell/Base/TopBarLayout.h"
#include "App/Shell/Base/WindowStyle.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void ToolKitRootViewController::loadView() {
    setView(TopBarLayout::makeRootView(children(), {0, 0, 900, 600}, topBarHeight));
}

void ToolKitRootViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setWindowWithoutTitle();
    const auto window = view()->window();
    if (!window) return;
    // The feature's title as the module table has it, whatever the language, as a clean window's.
    const auto link = windowDelegate();
    window->setTitle(link && link->featureInfo() ? link->featureInfo()->title : "LumivexPro");
}

void ToolKitRootViewController::setWindowWithoutTitle() {
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
}

}  // namespace sweepora
