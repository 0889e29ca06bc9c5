/*
 * Builds the bar with the inherited `makeBar`, 900 points wide and 70 high.
 */
#include "App/Screens/Clean/Window/TopViewController.h"

#include "Platform/AppKit/View.h"

namespace sweepora {

void TopViewController::loadView() {
    setView(makeBar(CleanRootViewController::windowSize.width, CleanRootViewController::topBarHeight));
}

}  // namespace sweepora
