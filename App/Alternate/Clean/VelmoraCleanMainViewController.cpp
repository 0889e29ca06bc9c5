/*
 * Turns a click on a button of the clean page into the scan screen of that button's feature. The
 * button's tag is the key to both the router's scene identifier and the module's feature entry, so
 * the two tables have to agree on their numbering.
 */
#include "App/Alternate/Clean/VelmoraCleanMainViewController.h"

#include <string>

#include "App/Alternate/Clean/VelmoraCleanSuperViewController.h"
#include "App/Alternate/Shell/VelmoraMainTabViewController.h"
#include "App/UI/Widgets/MainBtnView.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

void VelmoraCleanMainViewController::handleEvent(platform::Control& sender) {
    const auto container = VelmoraRouter::containerOf(*this);
    const auto owner = module();
    if (!dynamic_cast<MainBtnView*>(&sender) || !container || !owner) return;
    // The sign is tested before the cast, since a negative tag would become a huge unsigned index.
    const int tag = sender.tag();
    const auto identifier = VelmoraMainTabViewController::cleanTabDictIndex.find(tag);
    if (tag < 0 || static_cast<std::size_t>(tag) >= owner->featureInfo.size() ||
        identifier == VelmoraMainTabViewController::cleanTabDictIndex.end()) {
        // The tag is part of the key, so each unknown tag is logged on its own.
        platform::SystemLog::logOnce("alternate-clean-tag:" + std::to_string(tag),
                                     "No clean feature for button " + std::to_string(tag));
        return;
    }
    openFeature<VelmoraCleanSuperViewController>(*container, VelmoraRouter::Storyboard::clean, identifier->second,
                                                 owner->featureInfo[static_cast<std::size_t>(tag)], owner);
}

}  // namespace sweepora
