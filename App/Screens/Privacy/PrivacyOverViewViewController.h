#pragma once
#include <memory>

#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Clean/Flow/ToolKitWindowLink.h"

namespace sweepora {

// The privacy cleaner's scan page, the first page of its toolkit window: the single-total scan page
// ("Found Files" and a size) over the toolkit window, whose View slides to the detail page.
class PrivacyOverViewViewController : public ConcisionScanViewController {
public:
    void viewWillAppear() override;

protected:
    void handOver() override;

private:
    std::shared_ptr<ToolKitWindowLink> link_;
};

}  // namespace sweepora
