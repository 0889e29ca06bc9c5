/*
 * Opens a tool's screen when a main button is pressed: the tag gives a feature index, the index
 * gives a screen identifier, and openFeature takes both. A press that cannot be resolved changes
 * nothing.
 */
#include "App/Alternate/Toolkit/VelmoraToolKitMainViewController.h"

#include "App/Alternate/Clean/VelmoraCleanSuperViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/Alternate/Toolkit/VelmoraToolkitSuperViewController.h"
#include "App/UI/Widgets/MainBtnView.h"

namespace sweepora {

void VelmoraToolKitMainViewController::handleEvent(platform::Control& sender) {
    if (!dynamic_cast<MainBtnView*>(&sender)) return;
    const auto container = VelmoraRouter::containerOf(*this);
    const auto owner = module();
    if (!container || !owner) return;
    // Tool buttons are tagged from the feature count upwards: with 4 features, tags 4 to 7 become
    // 0 to 3, and a lower tag turns negative and is rejected below.
    const int local = sender.tag() - static_cast<int>(owner->featureInfo.size());
    const auto identifier = VelmoraMainTabViewController::toolkitTabDictIndex.find(local);
    if (local < 0 || static_cast<std::size_t>(local) >= owner->featureInfo.size() ||
        identifier == VelmoraMainTabViewController::toolkitTabDictIndex.end())
        return;
    openFeature<VelmoraToolkitSuperViewController, VelmoraCleanSuperViewController>(*container, VelmoraRouter::Storyboard::toolKit, identifier->second,
                                                   owner->featureInfo[static_cast<std::size_t>(local)], owner);
}

}  // namespace sweepora
