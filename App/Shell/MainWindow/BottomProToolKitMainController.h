#pragma once
#include "App/Shell/MainWindow/FeatureHomePage.h"

namespace sweepora {

// The ToolKit module's home page: uninstaller, maintenance, privacy, NTFS, file manager, hide,
// unarchiver and WiFi (tags 8 to 15), each in a toolkit feature window.
class BottomProToolKitMainController : public FeatureHomePage {
public:
    BottomProToolKitMainController() : FeatureHomePage(2) {}

    // A tag's position in the toolkit module: the tag less the number of clean features.
    int getFeatureTag(int tag) const;

protected:
    std::optional<std::string> showFeatureWindow(int tag, const ModuleInfoPtr& module) override;
};

}  // namespace sweepora
