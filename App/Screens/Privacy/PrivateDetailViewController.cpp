#include "App/Screens/Privacy/PrivateDetailViewController.h"

#include "App/Screens/Privacy/Flow/PrivacyClean.h"
#include "App/Screens/Privacy/PrivacyCells.h"
#include "App/Screens/Privacy/PrivacyListSources.h"
#include "App/Screens/Privacy/PrivacyPages.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/FeatureWindow/ToolKitBottomViewTabViewController.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/MenuItem.h"
#include "Platform/AppKit/OutlineView.h"
#include "Platform/AppKit/PopUpButton.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

std::string local(const std::string& key) { return SwitchLanguageService::getLocalString(key); }

}  // namespace

void PrivateDetailViewController::loadView() {
    SystemJunkDetailViewController::loadView();
    if (const auto outline = detailOutlineView.lock()) PrivacyDetailCellView::registerIn(*outline, detailCellName());
    // The traces keep the engine's order until a sort key is chosen.
    if (const auto sort = sortBtn.lock())
        for (std::size_t i = 0; i < sort->numberOfItems(); ++i)
            if (sort->item(i)->tag <= 4) sort->item(i)->state = platform::stateOff;
}

void PrivateDetailViewController::viewWillAppear() {
    if (!link_ || !link_->window()) link_ = PrivacyPages::windowLink(*this);
    setWindowDelegate(link_);
    // A new scan may have found fewer browsers than the row shown last.
    const auto count = static_cast<int>(windowCategories().size());
    if (currentCategoryIndex() >= count) setCurrentCategoryIndex(count > 0 ? count - 1 : 0);
    SystemJunkDetailViewController::viewWillAppear();
    if (const auto search = searchField.lock()) search->setHidden(true);
}

void PrivateDetailViewController::setView() {
    SystemJunkDetailViewController::setView();
    // The panes paint the page; the page itself and the traces' scroll view show what lies behind.
    for (const auto& pane : {view(), std::static_pointer_cast<platform::View>(detailScrollView.lock())})
        if (pane && pane->layer()) pane->layer()->setBackgroundColor(platform::Color::clear());
    // Both lists keep the toolkit's own scrollers: Qt on Linux has no overlay style to ask for.
    showProblems();
}

void PrivateDetailViewController::categoryShown() {
    SystemJunkDetailViewController::categoryShown();
    showProblems();
}

void PrivateDetailViewController::showProblems() {
    const auto field = detailDescTextField.lock();
    const auto top = field ? field->superview() : nullptr;
    const CategoryInfo* category = currentCategory();
    if (!field || !top || !category) return;
    // The header names the browser shown, so that this notice (what its scan could not read, a
    // browser that runs and keeps its traces) says whose traces it speaks of.
    const std::string problems = PrivacyClean::notice(*category, local);
    field->setStringValue(problems);
    UIUtil::setTextAttribute(*field, UIInfo::nsMyUI("clean_detail_feature_desc_font"), platform::TextAlignment::left);
    // A notice is a sentence or more: it wraps within the page, below the browser's name, onto the
    // three lines there is room for; the whole of it is the field's tool tip.
    field->maximumNumberOfLines = 3;
    field->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    field->setFrame({16, 0, top->bounds().size.width - 32, 40});
    field->autoresizingMask = platform::viewWidthSizable;
    field->toolTip = problems;
}

std::shared_ptr<DetailDetailDD> PrivateDetailViewController::makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const {
    return std::make_shared<PrivacyDetailDetailDD>(details, detailCellName());
}

CleanSession::Starter PrivateDetailViewController::cleanStarter() {
    std::weak_ptr<PrivateDetailViewController> weak = sharedAs<PrivateDetailViewController>();
    return PrivacyPages::cleanStarter([weak]() -> std::shared_ptr<CleanWindowControllerProtocol> {
        const auto self = weak.lock();
        return self ? self->hostingWindow() : nullptr;
    });
}

CleanSession::Rebuild PrivateDetailViewController::cleanRebuild() const { return PrivacyClean::rebuilt; }

void PrivateDetailViewController::backAction() {
    PrivacyPages::show(*this, ToolKitSuperViewController::statusEnum::overview, platform::transitionSlideRight);
}

void PrivateDetailViewController::updateView() {
    // The scan page sits in another tab of the same window: it is restyled too.
    const auto tabs = std::dynamic_pointer_cast<ToolKitBottomViewTabViewController>(parent());
    const auto window = link_ ? link_->window() : nullptr;
    if (!tabs || !window || !window->featureInfo()) return;
    const auto tab = ToolKitSuperViewController::tabIndex(window->featureInfo()->title,
                                                          ToolKitSuperViewController::statusEnum::overview);
    const auto& pages = tabs->children();
    if (!tab || *tab < 0 || static_cast<std::size_t>(*tab) >= pages.size()) return;
    if (auto* page = dynamic_cast<DarkBottomProtocol*>(pages[static_cast<std::size_t>(*tab)].get())) page->updateView();
}

}  // namespace sweepora
