#include "App/Screens/Clean/Similar/SimilarDetailStyle.h"

#include "App/Screens/Clean/Flow/ResultRules.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Widgets/CheckBtn.h"

namespace sweepora {

void SimilarDetailStyleViewController::setCurrentCategory(int row) {
    currentCategory_ = row;
    reload();
}

const CategoryInfo* SimilarDetailStyleViewController::shownGroup() const {
    if (!categoryDD_ || currentCategory_ < 0) return nullptr;
    const auto& shown = categoryDD_->filterCategories;
    return static_cast<std::size_t>(currentCategory_) < shown.size() ? &shown[static_cast<std::size_t>(currentCategory_)]
                                                                     : nullptr;
}

void SimilarDetailStyleViewController::detailSingleClickAction(CheckBtn& box, DetailInfo& info, int) {
    const auto window = hostingWindow();
    const auto* group = shownGroup();
    if (!window || !group || !ticksEnabled) return;
    static const ResultRules rules = ResultRules::similar();
    rules.tickRow(*window, *group, info, nullptr, CleanSelection::normalised(box.state()));
    for (auto up = parent(); up; up = up->parent())
        if (auto* host = dynamic_cast<SimilarDetailStyleHost*>(up.get())) return host->rightDetailClickAction();
}

}  // namespace sweepora
