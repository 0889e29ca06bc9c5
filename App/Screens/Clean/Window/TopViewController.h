#pragma once
#include "App/Screens/Clean/Window/CleanRootViewController.h"
#include "App/Shell/Base/CleanSuperViewController.h"
#include "App/Shell/FeatureWindow/ModuleTopBar.h"

namespace sweepora {

// Top bar of a clean window: the clean module's title on a button with the logo.
class TopViewController : public ModuleTopBar<CleanSuperViewController, CleanRootViewController> {
public:
    void loadView() override;
};

}  // namespace sweepora
