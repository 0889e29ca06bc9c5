#pragma once
#include <memory>
#include <vector>

#include "Platform/AppKit/Geometry.h"

namespace platform {
class View;
class ViewController;
}  // namespace platform

namespace sweepora::TopBarLayout {

// The root view of a window's content: the first page's view as a bar `topBarHeight` high along the
// top edge (y up), the second page's view filling the rest below it. Missing pages leave their place
// empty.
std::shared_ptr<platform::View> makeRootView(const std::vector<std::shared_ptr<platform::ViewController>>& pages,
                                             const platform::Rect& frame, double topBarHeight);
// Hides or shows the bar of a root made above; while it is hidden the second page takes its place.
void setTopBarShown(platform::View& root, bool shown, double topBarHeight);
// The same for the window root holding the page tabs that hold `page`: a root made above, or one
// whose first view is a split view stacking the bar's pane and the tabs' (the bar's pane then gives
// its length to the tabs' while hidden). Nothing for a page held otherwise.
void setTopBarShown(const platform::ViewController& page, bool shown);

}  // namespace sweepora::TopBarLayout
