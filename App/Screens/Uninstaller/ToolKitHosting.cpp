#include "App/Screens/Uninstaller/ToolKitHosting.h"

#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"

namespace sweepora {

std::shared_ptr<ToolKitBottomViewTabViewController> ToolKitHosting::tabsOf(const platform::ViewController& page) {
    return std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(page.parent());
}

std::shared_ptr<CleanWindowControllerProtocol> ToolKitHosting::window(const platform::ViewController& page) const {
    const auto tabs = tabsOf(page);
    const auto root = tabs ? tabs->rootViewController() : nullptr;
    const auto window = root ? root->windowDelegate() : nullptr;
    if (!window) return nullptr;
    if (!link_ || link_->window() != window) link_ = std::make_shared<ToolKitWindowLink>(window);
    return link_;
}

}  // namespace sweepora
