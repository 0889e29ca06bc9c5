/*
 * Moves from the selected page to another with a transition, and changes the selected index only
 * in the transition's completion.
 */
#include "App/Alternate/Shell/VelmoraBottomTabViewController.h"

namespace sweepora {

void VelmoraBottomTabViewController::slideTo(int page, unsigned options) {
    const auto& pages = children();
    const auto shown = selectedViewController();
    // With no page selected there is nothing to move from, so the call is dropped.
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size() || !shown) return;
    std::weak_ptr<VelmoraBottomTabViewController> weak = sharedAs<VelmoraBottomTabViewController>();
    transition(shown, pages[static_cast<std::size_t>(page)], options, [weak, page] {
        if (const auto self = weak.lock()) self->setSelectedTabViewItemIndex(page);
    });
}

}  // namespace sweepora
