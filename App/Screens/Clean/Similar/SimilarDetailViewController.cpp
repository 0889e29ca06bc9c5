#include "App/Screens/Clean/Similar/SimilarDetailViewController.h"

#include "App/Screens/Clean/Similar/SimilarDetailTabViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/TableView.h"

namespace sweepora {

void SimilarDetailViewController::addControls(platform::View& rightTop, platform::View& rightBottom) {
    SystemJunkDetailViewController::addControls(rightTop, rightBottom);
    std::weak_ptr<SimilarDetailViewController> weak = sharedAs<SimilarDetailViewController>();
    auto styleButton = [&](platform::Rect frame, const std::string& image, void (SimilarDetailViewController::*action)()) {
        auto made = std::make_shared<BtnView>(frame);
        made->setBordered(false);
        made->setImage(platform::Image::named(image));
        made->toolTip = SwitchLanguageService::getLocalString(image);
        made->action = [weak, action](platform::Control&) {
            if (const auto self = weak.lock()) ((*self).*action)();
        };
        rightTop.addSubview(made);
        return made;
    };
    blockBtn = styleButton({518, 42, 22, 22}, "Block", &SimilarDetailViewController::changeBlockAction);
    listBtn = styleButton({548, 42, 22, 22}, "List", &SimilarDetailViewController::changeListAction);
}

void SimilarDetailViewController::addDetailPane(platform::View& page, platform::Rect frame) {
    childrenTabView = SimilarDetailTabViewController::make();
    addChild(childrenTabView);
    const auto pane = childrenTabView->view();
    pane->setFrame(frame);
    page.addSubview(pane);
}

void SimilarDetailViewController::registerCategoryCells(platform::TableView& table) const {
    LargeAndOldFileDetailCategoryCellView::registerIn(table, categoryCellName());
}

std::shared_ptr<DetailCategoryDD> SimilarDetailViewController::makeCategoryTableDD(std::vector<CategoryInfo> categories) {
    return std::make_shared<SimilarDetailCategoryDD>(std::move(categories), categoryCellName(),
                                                     sharedAs<SimilarDetailViewController>());
}

void SimilarDetailViewController::setView() {
    SystemJunkDetailViewController::setView();
    if (childrenTabView)
        for (const auto& child : childrenTabView->children())
            if (auto* style = dynamic_cast<SimilarDetailStyleViewController*>(child.get())) style->restyle();
}

void SimilarDetailViewController::reloadDetailOutlineView() {
    if (currentDetailStyleID == 0)
        changeBlockAction();
    else
        changeListAction();
}

void SimilarDetailViewController::changeBlockAction() { showStyle("Block", platform::transitionSlideRight); }

void SimilarDetailViewController::changeListAction() { showStyle("List", platform::transitionSlideLeft); }

void SimilarDetailViewController::showStyle(const std::string& style, unsigned option) {
    if (!childrenTabView) return;
    const int to = SimilarDetailTabViewController::dict().at(style);
    const auto groups = std::dynamic_pointer_cast<SimilarDetailCategoryDD>(categoryTableDD);
    childrenTabView->transition(childrenTabView->selectedTabViewItemIndex(), to, option, currentCategoryIndex(), groups);
    currentDetailStyleID = to;
}

void SimilarDetailViewController::rightDetailClickAction() { ticked(); }

void SimilarDetailViewController::setBusy(bool busy) {
    if (childrenTabView)
        for (const auto& child : childrenTabView->children())
            if (auto* style = dynamic_cast<SimilarDetailStyleViewController*>(child.get())) style->ticksEnabled = !busy;
    SystemJunkDetailViewController::setBusy(busy);
}

}  // namespace sweepora
