/*
 * Holds the two styles as child tabs and moves between them. A move first gives the target style
 * its group list and row, which reloads it, and then either selects the tab directly or animates
 * to it and selects it at the end.
 */
#include "App/Screens/Clean/Similar/SimilarDetailTabViewController.h"

#include "App/Screens/Clean/Similar/SimilarDetailBlockStyleViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailListStyleViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"

namespace sweepora {

// The numbers are child indexes, so they must match the order in which make() adds the styles.
const std::map<std::string, int>& SimilarDetailTabViewController::dict() {
    static const std::map<std::string, int> styles{{"Block", 0}, {"List", 1}};
    return styles;
}

std::shared_ptr<SimilarDetailTabViewController> SimilarDetailTabViewController::make(
    std::function<std::shared_ptr<CleanWindowControllerProtocol>()> window, std::function<void()> refresher) {
    auto switcher = std::make_shared<SimilarDetailTabViewController>();
    switcher->transitionOptions = platform::transitionNone;
    for (std::shared_ptr<SimilarDetailStyleViewController> style :
         {std::shared_ptr<SimilarDetailStyleViewController>(std::make_shared<SimilarDetailBlockStyleViewController>()),
          std::shared_ptr<SimilarDetailStyleViewController>(std::make_shared<SimilarDetailListStyleViewController>())}) {
        style->attach(window, refresher);
        switcher->addChildTab(style);
    }
    return switcher;
}

void SimilarDetailTabViewController::transition(int oldInt, int toInt, unsigned option, int currentCategory,
                                                std::shared_ptr<SimilarDetailCategoryDD> filterdDD) {
    const auto& kids = children();
    // Gives null for an index outside the children, so -1 or 2 with two styles finds nothing.
    auto at = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < kids.size() ? kids[static_cast<std::size_t>(index)]
                                                                           : nullptr;
    };
    const auto from = at(oldInt);
    const auto to = at(toInt);
    if (!to) return;
    if (auto* style = dynamic_cast<SimilarDetailStyleDelegate*>(to.get())) {
        // The list goes in before the row, because storing the row reloads the style from
        // whichever list it holds.
        style->setCategoryDD(std::move(filterdDD));
        style->setCurrentCategory(currentCategory);
    }
    // With nothing to move from, or the same style again, there is nothing to animate.
    if (!from || from == to) return setSelectedTabViewItemIndex(toInt);
    // The completion may run after the switcher is gone, so it holds it weakly.
    std::weak_ptr<SimilarDetailTabViewController> weak = sharedAs<SimilarDetailTabViewController>();
    platform::TabViewController::transition(from, to, option, [weak, toInt] {
        if (const auto self = weak.lock()) self->setSelectedTabViewItemIndex(toInt);
    });
}

}  // namespace sweepora
