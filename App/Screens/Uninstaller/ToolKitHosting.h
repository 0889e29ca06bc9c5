#pragma once
#include <memory>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "App/Screens/Clean/Flow/ToolKitWindowLink.h"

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
    // The toolkit window of `page` (its tab container's root page's), as a clean window.
    std::shared_ptr<CleanWindowControllerProtocol> window(const platform::ViewController& page) const;

private:
    mutable std::shared_ptr<ToolKitWindowLink> link_;
};

}  // namespace sweepora
