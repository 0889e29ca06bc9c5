#pragma once
#include "App/Screens/Uninstaller/ToolKitScanPage.h"

namespace sweepora {

// The maintenance scan page in its toolkit window; View slides to its detail page.
class MaintenanceOverViewViewController : public ToolKitScanPage<ToolKitSuperViewController::statusEnum::rootView> {};

}  // namespace sweepora
