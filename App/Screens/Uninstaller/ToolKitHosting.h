#pragma once
#include <memory>
#include <optional>
#include <string>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Model/ToolKitWindowProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"

namespace platform {
class ViewController;
}

namespace sweepora {

class ToolKitBottomViewTabViewController;

// A toolkit window as the clean flows see a window: its feature and its module. The scan flow,
// the selection and the clean session then work in a toolkit window as in a clean window.
class ToolKitWindowLink : public CleanWindowControllerProtocol {
public:
    explicit ToolKitWindowLink(const std::shared_ptr<ToolKitWindowProtocol>& window) : window_(window) {}

    std::shared_ptr<platform::WindowController> windowController() const override;
    // The window's feature; none once the window is gone.
    std::optional<FeatureInfo>& featureInfo() override;
    ModuleInfoPtr& modelInfo() override;
    std::shared_ptr<ToolKitWindowProtocol> window() const { return window_.lock(); }

private:
    std::weak_ptr<ToolKitWindowProtocol> window_;
    std::optional<FeatureInfo> none_;
    ModuleInfoPtr noModule_;
};

// What a page inside a toolkit window's tabs reaches of its window, kept for the page.
class ToolKitHosting {
public:
    // The tab container that holds `page`; null outside a toolkit window.
    static std::shared_ptr<ToolKitBottomViewTabViewController> tabsOf(const platform::ViewController& page);
    // Slides the tabs holding `page` to the page of `feature` in `state`, recording the state.
    static void slide(const platform::ViewController& page, const std::string& feature,
                      ToolKitSuperViewController::statusEnum state, unsigned transition);
    // Sends updateView() to the page of `feature` in `state` of the tabs holding `page`.
    static void updatePage(const platform::ViewController& page, const std::string& feature,
                           ToolKitSuperViewController::statusEnum state);
    // The toolkit window of `page` (its tab container's root page's), as a clean window.
    std::shared_ptr<CleanWindowControllerProtocol> window(const platform::ViewController& page) const;

private:
    mutable std::shared_ptr<ToolKitWindowLink> link_;
};

}  // namespace sweepora
