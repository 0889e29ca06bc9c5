/*
 * Builds the bar 900 points wide, the root page's initial width.
 */
#include "App/Shell/FeatureWindow/ToolKitTopViewController.h"

#include "Platform/AppKit/View.h"

namespace sweepora {

void ToolKitTopViewController::loadView() { setView(makeBar(900, ToolKitRootViewController::topBarHeight)); }

}  // namespace sweepora
