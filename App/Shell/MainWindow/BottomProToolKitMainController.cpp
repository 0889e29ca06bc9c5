#include "App/Shell/MainWindow/BottomProToolKitMainController.h"

#include "App/Shell/Base/SceneLoader.h"
#include "Platform/AppKit/View.h"
#include "Platform/AppKit/Window.h"
#include "Platform/AppKit/WindowController.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

int BottomProToolKitMainController::getFeatureTag(int tag) const {
    const auto clean = classification.at("Clean");
    const auto cleanCount =
        static_cast<std::size_t>(clean) < modelInfo.size() ? modelInfo[clean]->featureInfo.size() : 0;
    return tag - static_cast<int>(cleanCount);
}

std::optional<std::string> BottomProToolKitMainController::showFeatureWindow(int tag, const ModuleInfoPtr& module) {
    const int position = getFeatureTag(tag);
    if (position < 0 || static_cast<std::size_t>(position) >= module->featureInfo.size()) return std::nullopt;
    const auto& feature = module->featureInfo[static_cast<std::size_t>(position)];
    if (!toolKitInitWindow.contains(tag)) {
        const auto storyboard = storyBoardToolKitDict.find(module->version);
        const auto scene = toolKitProWindowNameDict.find(tag);
        if (storyboard == storyBoardToolKitDict.end() || scene == toolKitProWindowNameDict.end()) {
            platform::SystemLog::logOnce("toolkit-window:" + module->version,
                                         "No toolkit feature window for edition \"" + module->version + "\"");
            return feature.title;
        }
        const auto window = SceneLoader::instantiateAs<ToolKitWindowProtocol>(storyboard->second, scene->second);
        if (!window) return feature.title;
        window->featureInfo() = feature;
        window->modelInfo() = module;
        const auto own = view()->window();
        window->setFirstResponse(own ? own->firstResponder() : nullptr);
        toolKitInitWindow[tag] = window;
    }
    if (const auto controller = toolKitInitWindow[tag]->windowController()) controller->showWindow();
    return feature.title;
}

}  // namespace sweepora
