#pragma once
#include "App/Screens/Clean/Scan/ConcisionScanViewController.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora {

// A toolkit feature's scan page: the single-total scan page ("Found Files"), whose View slides to
// the feature's page in state `ResultPage` of the same window.
template <ToolKitSuperViewController::statusEnum ResultPage>
class ToolKitScanPage : public ConcisionScanViewController {
public:
    std::shared_ptr<CleanWindowControllerProtocol> hostingWindow() const override { return hosting_.window(*this); }

protected:
    // Every toolkit scan starts at a tenth, shown as 9 %.
    ScanFlow::Parameters flowParameters() const override {
        ScanFlow::Parameters parameters = ConcisionScanViewController::flowParameters();
        parameters.startsAt = 0.1f;
        return parameters;
    }
    void handOver() override {
        if (const auto* feature = hostingFeature())
            ToolKitHosting::slide(*this, feature->title, ResultPage, platform::transitionSlideLeft);
    }

private:
    ToolKitHosting hosting_;
};

}  // namespace sweepora
