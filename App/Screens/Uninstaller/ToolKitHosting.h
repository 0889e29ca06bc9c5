#pragma once
#include <memory>
#include <string>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Screens/Clean/Flow/ToolKitWindowLink.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/Base/TopBarFolding.h"

namespace platform {
class ViewController;
}

namespace sweepora {

class ToolKitBottomViewTabViewController;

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
