#pragma once
#include "App/Shell/MainWindow/FeatureHomePage.h"

namespace sweepora {

// The Clean module's home page: junk files, iPhoto junk, mail junk, similar photos, iTunes junk,
// trash bins, large and old files and duplicate finder (tags 0 to 7), each in a clean feature window.
class BottomProCleanMainViewController : public FeatureHomePage {
public:
    BottomProCleanMainViewController() : FeatureHomePage(1) {}

protected:
    std::optional<std::string> showFeatureWindow(int tag, const ModuleInfoPtr& module) override;
};

}  // namespace sweepora
