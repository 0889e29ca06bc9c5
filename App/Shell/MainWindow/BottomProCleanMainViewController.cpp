#include "App/Shell/MainWindow/BottomProCleanMainViewController.h"

namespace sweepora {

std::optional<std::string> BottomProCleanMainViewController::showFeatureWindow(int tag, const ModuleInfoPtr& module) {
    // On this page a feature's tag is also its position in the module.
    return showCachedWindow(tag, tag, module, cleanInitWindow, storyBoardCleanDict, cleanProWindowNameDict, "clean");
}

}  // namespace sweepora
