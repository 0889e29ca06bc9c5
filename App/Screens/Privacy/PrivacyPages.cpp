/*
 * Connects a page in the toolkit window's tabs with the window around it. The way up is the same
 * for the link and for moving between pages: from the page to its tab controller, on to the root,
 * and from there to the window. The clean starter instead gets its window from a function.
 */
#include "App/Screens/Privacy/PrivacyPages.h"

#include "App/Screens/Privacy/Flow/PrivacyClean.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"

#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"

namespace sweepora::PrivacyPages {

// Each call makes a new link, so the pages keep theirs and ask again only when it has no window.
std::shared_ptr<ToolKitWindowLink> windowLink(const platform::ViewController& page) {
    const auto tabs = std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(page.parent());
    const auto root = tabs ? tabs->rootViewController() : nullptr;
    const auto window = root ? root->windowDelegate() : nullptr;
    return window ? std::make_shared<ToolKitWindowLink>(window) : nullptr;
}

void show(const platform::ViewController& page, ToolKitSuperViewController::statusEnum state, unsigned option) {
    const auto tabs = std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(page.parent());
    if (!tabs) return;
    const auto root = tabs->rootViewController();
    const auto window = root ? root->windowDelegate() : nullptr;
    const std::string title = window && window->featureInfo() ? window->featureInfo()->title : std::string();
    // Recorded before the slide, and also when tabIndex finds no page to slide to.
    if (root) root->viewStatus[title] = state;
    if (const auto tab = ToolKitSuperViewController::tabIndex(title, state))
        tabs->transition(tabs->selectedTabViewItemIndex(), *tab, option);
}

CleanSession::Starter cleanStarter(std::function<std::shared_ptr<CleanWindowControllerProtocol>()> window) {
    // The tree is read when the starter calls this, not when it is made; a window that has gone by
    // then gives an empty list.
    const auto shown = [window] {
        const auto hosting = window ? window() : nullptr;
        return hosting && hosting->featureInfo() ? hosting->featureInfo()->categoryInfo : std::vector<CategoryInfo>{};
    };
    const auto local = [](const std::string& key) { return SwitchLanguageService::getLocalString(key); };
    return PrivacyClean::starter(shown, local, [local](const std::string& text) {
        UIUtil::dialogAlert(local("Some Traces Were Not Removed"), text);
    });
}

}  // namespace sweepora::PrivacyPages
