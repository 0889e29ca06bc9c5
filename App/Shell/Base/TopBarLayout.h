#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Platform/AppKit/Geometry.h"

namespace platform {
class View;
class ViewController;
}  // namespace platform

namespace sweepora::TopBarLayout {

// A view of `frame` that `page`'s view fills: a page may make its view follow whatever holds it (as
// the pages' bases do), while the holder alone takes the window's resizing.
std::shared_ptr<platform::View> holder(platform::ViewController& page, const platform::Rect& frame);

// The identifier of the bar's holder, which is hidden with the bar.
inline constexpr const char* barIdentifier = "TopBar";

// The root view of a window's content: the first page's view as a bar `topBarHeight` high along the
// top edge (y up), the second page's view filling the rest below it. Missing pages leave their place
// empty.
std::shared_ptr<platform::View> makeRootView(const std::vector<std::shared_ptr<platform::ViewController>>& pages,
                                             const platform::Rect& frame, double topBarHeight);
// Hides or shows the bar of a root made above at once; while it is hidden the second page takes its
// place. A fold still running stops, its `folded` unrun. A root may also be a frame whose first view
// is a split view stacking the bar's pane and, across its first divider, the tabs' pane: the bar's
// pane is hidden giving its length to the tabs', and comes back with the length it had.
void setTopBarShown(platform::View& root, bool shown);
// Folds the bar of a root made above away over `seconds` (steps on the main queue, never holding
// it): the second page rises over the bar to the root's top edge, its bottom edge staying; then the
// bar is hidden and `folded` runs, on the main thread, once. A bar already folded away is hidden
// and `folded` runs at once. In a split frame the bar's pane collapses over `seconds`, its length
// going to the tabs' pane, and is then hidden. Neither: nothing happens.
void foldTopBar(platform::View& root, double seconds, std::function<void()> folded);
// The root made above, or the split frame, whose second page holds `page` (the view of its parent's
// parent); null when `page` is held elsewhere.
std::shared_ptr<platform::View> rootHolding(const platform::ViewController& page);

}  // namespace sweepora::TopBarLayout
