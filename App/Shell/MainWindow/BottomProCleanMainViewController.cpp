#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"

#include "App/Shell/Base/SceneLoader.h"
#include "App/Shell/FeatureWindow/MainWindowController.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

std::optional<std::string> BottomProCleanMainViewController::showFeatureWindow(int tag, const ModuleInfoPtr& module) {
    // On this page a feature's tag is also its position in the module.
    if (tag < 0 || static_cast<std::size_t>(tag) >= module->featureInfo.size()) return std::nullopt;
    const auto& feature = module->featureInfo[static_cast<std::size_t>(tag)];
    if (!cleanInitWindow.contains(tag)) {
        const auto storyboard = storyBoardCleanDict.find(module->version);
        const auto scene = cleanProWindowNameDict.find(tag);
        if (storyboard == storyBoardCleanDict.end() || scene == cleanProWindowNameDict.end()) {
            platform::SystemLog::logOnce("clean-window:" + module->version,
                                         "No clean feature window for edition \"" + module->version + "\"");
            return feature.title;
        }
        const auto window = SceneLoader::instantiateAs<CleanWindowControllerProtocol>(storyboard->second, scene->second);
        if (!window) return feature.title;
        window->featureInfo() = feature;
        window->modelInfo() = module;
        cleanInitWindow[tag] = window;
    }
    if (const auto controller = cleanInitWindow[tag]->windowController()) controller->showWindow();
    return feature.title;
}

}  // namespace sweepora
