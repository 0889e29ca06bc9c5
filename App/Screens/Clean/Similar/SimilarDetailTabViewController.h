#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "App/Model/CleanWindowControllerProtocol.h"
#include "Platform/AppKit/TabViewController.h"

namespace sweepora {

class SimilarDetailCategoryDD;

// The right pane of the similar pictures' screen: the block style (a grid) and the list style, one
// on show. Moving to a style, or to the style on show (the pane's refresh), first hands it the
// group list and the group to show.
class SimilarDetailTabViewController : public platform::TabViewController {
public:
    // "Block" 0, "List" 1.
    static const std::map<std::string, int>& dict();

    // The switcher with its two styles, block first; their ticks go to `window`'s model, then
    // `refresher` runs.
    static std::shared_ptr<SimilarDetailTabViewController> make(
        std::function<std::shared_ptr<CleanWindowControllerProtocol>()> window, std::function<void()> refresher);
    // From child `oldInt` to child `toInt` with `option`; the tab becomes `toInt` once the move has
    // completed. A child index that does not exist is ignored.
    void transition(int oldInt, int toInt, unsigned option, int currentCategory,
                    std::shared_ptr<SimilarDetailCategoryDD> filterdDD);
};

}  // namespace sweepora
