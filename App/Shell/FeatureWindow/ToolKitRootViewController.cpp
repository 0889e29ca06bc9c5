#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"

#include <optional>
#include <string>

#include "App/Shell/Base/TopBarLayout.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/LanguageTexts.h"
#include "App/UI/Text/SwitchLanguageService.h"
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
    const auto link = windowDelegate();
    std::optional<std::string> key;
    if (link && link->featureInfo()) key = link->featureInfo()->title;
    LanguageTexts::title(*window, [key] { return key ? SwitchLanguageService::getLocalString(*key) : std::string("LumivexPro"); });
}

void ToolKitRootViewController::setWindowWithoutTitle() {
    if (const auto window = view()->window()) WindowStyle::makeTitleless(*window);
}

}  // namespace sweepora
