#include "App/Screens/Clean/Window/CleanRootViewController.h"

#include "App/Shell/Base/TopBarLayout.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

void CleanRootViewController::loadView() {
    setView(TopBarLayout::makeRootView(children(), {{0, 0}, windowSize}, topBarHeight));
}

void CleanRootViewController::viewWillAppear() {
    CleanSuperViewController::viewWillAppear();
    const auto window = view()->window();
    if (!window) return;
    WindowStyle::makeTitleless(*window);
    const auto link = windowDelegate();
    window->setTitle(link && link->featureInfo() ? SwitchLanguageService::getLocalString(link->featureInfo()->title)
                                                 : std::string());
}

}  // namespace sweepora
