#pragma once
#include "App/Screens/Uninstaller/ToolKitScanPage.h"

namespace sweepora {

// The uninstaller's scan page in its toolkit window; View slides to its result page.
class UninstallerScanOverViewController : public ToolKitScanPage<ToolKitSuperViewController::statusEnum::detail> {};

}  // namespace sweepora
