#include "App/Screens/Clean/Window/CleanRootViewController.h"

#include <optional>
#include <string>

#include "App/Shell/Base/TopBarLayout.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/LanguageTexts.h"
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
    std::optional<std::string> key;
    if (link && link->featureInfo()) key = link->featureInfo()->title;
    LanguageTexts::title(*window, [key] { return key ? SwitchLanguageService::getLocalString(*key) : std::string(std::string()); });
}

}  // namespace sweepora
