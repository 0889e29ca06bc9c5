#pragma once
#include <memory>

#include "App/Shell/Base/CleanSuperViewController.h"
#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

class CleanRootViewController;

// The page tabs of a clean window, in the order of the routing table: 0 the category-list scan
// page, 1 the junk result screen, 4 the single-total scan page, 5 to 7 the finders' result screens.
// At its first appearance it moves to its feature's scan page.
class CleanBottomTabViewController : public platform::TabViewController {
public:
    std::shared_ptr<CleanRootViewController> rootViewController() const { return rootViewController_.lock(); }

    void viewWillAppear() override;

    using platform::TabViewController::transition;
    // From child `oldInt` to child `toInt` with `option`; tab `toInt` is selected once the move has
    // completed. Indices without a child are ignored: a page asking for a tab this window lacks
    // would otherwise read past the children.
    void transition(int oldInt, int toInt, unsigned option);
    // Moves to the page of the window feature in `state`, recording the state on the root page.
    void show(CleanSuperViewController::statusEnum state, unsigned option);
    std::shared_ptr<platform::ViewController> child(int index) const;

private:
    // Weak: the root page owns this container through its view, so a strong link back would keep
    // every closed clean window alive.
    std::weak_ptr<CleanRootViewController> rootViewController_;
};

}  // namespace sweepora
