#pragma once
#include "App/Alternate/Shell/VelmoraFeatureButtonPage.h"

namespace sweepora {

// The toolkit page, the container's tab "ToolKit": one big button per toolkit feature (tags 8 to
// 15), in the order uninstaller, maintenance, privacy, NTFS, file manager, hide, unarchiver, WiFi. A
// click opens that feature's first screen as a tab of the container, made on the first click and
// given its feature, its module and itself as window delegate, found again on later clicks.
class VelmoraToolKitMainViewController : public VelmoraFeatureButtonPage {
public:
    VelmoraToolKitMainViewController() : VelmoraFeatureButtonPage(2) {}
    void handleEvent(platform::Control& sender) override;
};

}  // namespace sweepora
