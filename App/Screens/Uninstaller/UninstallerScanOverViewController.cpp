#include "App/Screens/Uninstaller/UninstallerScanOverViewController.h"

#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"
#include "Platform/AppKit/ViewController.h"

namespace sweepora {

void UninstallerScanOverViewController::handOver() {
    const auto tabs = ToolKitHosting::tabsOf(*this);
    const auto* feature = hostingFeature();
    if (!tabs || !feature) return;
    using Status = ToolKitSuperViewController::statusEnum;
    if (const auto root = tabs->rootViewController()) root->viewStatus[feature->title] = Status::detail;
    if (const auto tab = ToolKitSuperViewController::tabIndex(feature->title, Status::detail))
        tabs->transition(tabs->selectedTabViewItemIndex(), *tab, platform::transitionSlideLeft);
}

}  // namespace sweepora
