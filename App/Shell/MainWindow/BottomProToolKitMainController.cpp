/*
 * Opens toolkit features from their home page, turning a button's global tag into a position
 * within the toolkit module.
 */
#include "App/Shell/MainWindow/BottomProToolKitMainController.h"

#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

int BottomProToolKitMainController::getFeatureTag(int tag) const {
    const auto clean = classification.at("Clean");
    const auto cleanCount =
        static_cast<std::size_t>(clean) < modelInfo.size() ? modelInfo[clean]->featureInfo.size() : 0;
    // With eight clean features, tag 8 becomes position 0 and tag 15 position 7.
    return tag - static_cast<int>(cleanCount);
}

std::optional<std::string> BottomProToolKitMainController::showFeatureWindow(int tag, const ModuleInfoPtr& module) {
    return showCachedWindow<ToolKitWindowProtocol>(
        tag, getFeatureTag(tag), module, toolKitInitWindow, storyBoardToolKitDict, toolKitProWindowNameDict, "toolkit",
        [this](ToolKitWindowProtocol& window) {
            // Runs just when the window is created, so a cached window keeps the responder from
            // its first opening.
            const auto own = view()->window();
            window.setFirstResponse(own ? own->firstResponder() : nullptr);
        });
}

}  // namespace sweepora
