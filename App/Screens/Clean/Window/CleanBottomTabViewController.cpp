/*
 * Shows the page that fits the state of the window's current feature. The first appearance finds
 * the root controller and opens the scan page; later calls to show() record the state and look up
 * the tab for that feature and state.
 */
#include "App/Screens/Clean/Window/CleanBottomTabViewController.h"

#include "App/Screens/Clean/Window/CleanRootViewController.h"
#include "Platform/System/SystemLog.h"

namespace sweepora {

void CleanBottomTabViewController::viewWillAppear() {
    platform::TabViewController::viewWillAppear();
    // Once the root is known, appearing again leaves the current page alone.
    if (rootViewController_.lock()) return;
    rootViewController_ = std::dynamic_pointer_cast<CleanRootViewController>(parent());
    show(CleanSuperViewController::statusEnum::scan, platform::transitionNone);
}

void CleanBottomTabViewController::show(CleanSuperViewController::statusEnum state, unsigned option) {
    const auto root = rootViewController();
    if (!root) return;
    const auto link = root->windowDelegate();
    const std::string title = link && link->featureInfo() ? link->featureInfo()->title : std::string();
    // Recorded before the page is looked up, so the state is kept even when no page exists for it.
    root->viewStatus[title] = state;
    const auto tab = CleanSuperViewController::tabIndex(title, state);
    if (!tab) {
        // The key joins title and state, so each pair is logged once.
        platform::SystemLog::logOnce("clean-page:" + title + CleanSuperViewController::rawValue(state),
                                     "No page for clean feature \"" + title + "\"");
        return;
    }
    transition(selectedTabViewItemIndex(), *tab, option);
}

std::shared_ptr<platform::ViewController> CleanBottomTabViewController::child(int index) const {
    const auto& kids = children();
    return index >= 0 && static_cast<std::size_t>(index) < kids.size() ? kids[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

void CleanBottomTabViewController::transition(int oldInt, int toInt, unsigned option) {
    const auto from = child(oldInt);
    const auto to = child(toInt);
    // Unlike a missing target alone, a missing starting page also stops the move.
    if (!from || !to) return;
    if (from == to) return setSelectedTabViewItemIndex(toInt);
    // Weak, so a running transition does not keep the controller alive.
    std::weak_ptr<CleanBottomTabViewController> weak = sharedAs<CleanBottomTabViewController>();
    transition(from, to, option, [weak, toInt] {
        if (const auto self = weak.lock()) self->setSelectedTabViewItemIndex(toInt);
    });
}

}  // namespace sweepora
