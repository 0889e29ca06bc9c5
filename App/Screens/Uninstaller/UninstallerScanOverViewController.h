#pragma once
#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"

namespace sweepora {

// The uninstaller's scan page in its toolkit window: the single-total scan page ("Found Files"),
// whose View slides to the result page of the same window.
class UninstallerScanOverViewController : public ConcisionScanViewController {
public:
    std::shared_ptr<CleanWindowControllerProtocol> hostingWindow() const override { return hosting_.window(*this); }

protected:
    void handOver() override;

private:
    ToolKitHosting hosting_;
};

}  // namespace sweepora
