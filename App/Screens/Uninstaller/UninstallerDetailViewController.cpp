#include "App/Screens/Uninstaller/UninstallerDetailViewController.h"

#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"

namespace sweepora {

namespace {

using Status = ToolKitSuperViewController::statusEnum;

}  // namespace

void UninstallerDetailViewController::backAction() {
    const auto tabs = ToolKitHosting::tabsOf(*this);
    const auto* feature = hostingFeature();
    if (!tabs || !feature) return;
    if (const auto root = tabs->rootViewController()) root->viewStatus[feature->title] = Status::overview;
    if (const auto tab = ToolKitSuperViewController::tabIndex(feature->title, Status::overview))
        tabs->transition(tabs->selectedTabViewItemIndex(), *tab, platform::transitionSlideRight);
}

void UninstallerDetailViewController::updateView() {
    const auto tabs = ToolKitHosting::tabsOf(*this);
    const auto* feature = hostingFeature();
    if (!tabs || !feature) return;
    const auto tab = ToolKitSuperViewController::tabIndex(feature->title, Status::overview);
    const auto& pages = tabs->children();
    if (!tab || *tab < 0 || static_cast<std::size_t>(*tab) >= pages.size()) return;
    if (auto* page = dynamic_cast<DarkBottomProtocol*>(pages[static_cast<std::size_t>(*tab)].get())) page->updateView();
}

}  // namespace sweepora
