#pragma once
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/FeatureWindow/ModuleTopBar.h"
#include "App/Shell/FeatureWindow/ToolKitRootViewController.h"

namespace sweepora {

// Top bar of a toolkit window: the toolkit module's title on a button with the logo.
class ToolKitTopViewController : public ModuleTopBar<ToolKitSuperViewController, ToolKitRootViewController> {
public:
    void loadView() override;
};

}  // namespace sweepora
