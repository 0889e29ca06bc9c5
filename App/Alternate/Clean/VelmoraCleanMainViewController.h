#pragma once
#include "App/Alternate/Shell/VelmoraFeatureButtonPage.h"

namespace sweepora {

// The clean page of the alternate skin: one big button per clean feature of the module table. A
// button opens its feature's scan screen as a tab of the container, made at the first click with the
// feature, the module and itself as its window delegate, and kept.
class VelmoraCleanMainViewController : public VelmoraFeatureButtonPage {
public:
    VelmoraCleanMainViewController() : VelmoraFeatureButtonPage(1) {}
    void handleEvent(platform::Control& sender) override;
};

}  // namespace sweepora
