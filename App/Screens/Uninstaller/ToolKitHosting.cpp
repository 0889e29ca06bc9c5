/*
 * Finds the parts of a toolkit window by walking up from a page: its parent is the tab container,
 * which leads to the root page and from there to the window. Without the tab container slide() and
 * updatePage() do nothing; a gap anywhere on the way makes window() return null.
 */
#include "App/Screens/Uninstaller/ToolKitHosting.h"

#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "Platform/AppKit/View.h"

namespace sweepora {

std::shared_ptr<ToolKitBottomViewTabViewController> ToolKitHosting::tabsOf(const platform::ViewController& page) {
    return std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(page.parent());
}

void ToolKitHosting::slide(const platform::ViewController& page, const std::string& feature,
                           ToolKitSuperViewController::statusEnum status, unsigned transition) {
    const auto tabs = tabsOf(page);
    if (!tabs) return;
    // The state is recorded even when no tab belongs to it; only the slide is then left out.
    if (const auto root = tabs->rootViewController()) root->viewStatus[feature] = status;
    if (const auto tab = ToolKitSuperViewController::tabIndex(feature, status))
        tabs->transition(tabs->selectedTabViewItemIndex(), *tab, transition);
}

void ToolKitHosting::updatePage(const platform::ViewController& page, const std::string& feature,
                                ToolKitSuperViewController::statusEnum state) {
    const auto tabs = tabsOf(page);
    if (!tabs) return;
    const auto tab = ToolKitSuperViewController::tabIndex(feature, state);
    const auto& pages = tabs->children();
    if (!tab || *tab < 0 || static_cast<std::size_t>(*tab) >= pages.size()) return;
    // A page that does not implement DarkBottomProtocol is passed over.
    if (auto* shown = dynamic_cast<DarkBottomProtocol*>(pages[static_cast<std::size_t>(*tab)].get()))
        shown->updateView();
}

std::shared_ptr<CleanWindowControllerProtocol> ToolKitHosting::window(const platform::ViewController& page) const {
    const auto tabs = tabsOf(page);
    const auto root = tabs ? tabs->rootViewController() : nullptr;
    const auto window = root ? root->windowDelegate() : nullptr;
    if (!window) return nullptr;
    // The link is kept while the window stays the same, so repeated calls return one object; a
    // page moved to another window gets a new link.
    if (!link_ || link_->window() != window) link_ = std::make_shared<ToolKitWindowLink>(window);
    return link_;
}

}  // namespace sweepora
