/*
 * Remembers the shown group as a row number in the group list and turns a click on a picture's box
 * into a tick in the window's model.
 */
#include "App/Screens/Clean/Similar/SimilarDetailStyle.h"

#include "App/Screens/Clean/Flow/ResultRules.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Widgets/CheckBtn.h"

namespace sweepora {

void SimilarDetailStyleViewController::setCurrentCategory(int row) {
    currentCategory_ = row;
    reload();
}

// The row counts within the filtered list, so a search can change which group it means. The
// pointer leads into that list's own storage: fetch it anew after the list changes.
const CategoryInfo* SimilarDetailStyleViewController::shownGroup() const {
    if (!categoryDD_ || currentCategory_ < 0) return nullptr;
    const auto& shown = categoryDD_->filterCategories;
    return static_cast<std::size_t>(currentCategory_) < shown.size() ? &shown[static_cast<std::size_t>(currentCategory_)]
                                                                     : nullptr;
}

void SimilarDetailStyleViewController::attach(WindowLink window, std::function<void()> refresher) {
    window_ = std::move(window);
    refresher_ = std::move(refresher);
}

void SimilarDetailStyleViewController::detailSingleClickAction(CheckBtn& box, DetailInfo& info, int) {
    const auto window = window_ ? window_() : nullptr;
    const auto* group = shownGroup();
    if (!window || !group || !ticksEnabled) return;
    static const ResultRules rules = ResultRules::similar();
    // The model is changed first, so that the refresher reads the new ticks.
    rules.tickRow(*window, *group, info, nullptr, CleanSelection::normalised(box.state()));
    if (refresher_) refresher_();
}

}  // namespace sweepora
