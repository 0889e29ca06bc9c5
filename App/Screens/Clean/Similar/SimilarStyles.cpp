/*
 * Joins the style switcher to the result screen that hosts it. The buttons and reload() all end in
 * show(), which reads the current group and list from the panes and passes them to the switcher.
 * Ticks travel the other way: the styles ask for the panes' window, change its model and then have
 * the panes refresh. The panes are held weakly throughout, so once they are gone these calls do
 * nothing.
 */
#include "App/Screens/Clean/Similar/SimilarStyles.h"

#include "App/Screens/Clean/Detail/ResultPanes.h"
#include "App/Screens/Clean/Similar/SimilarDetailBlockStyleViewController.h"
#include "App/Screens/Clean/Similar/SimilarDetailStyle.h"
#include "App/Screens/Clean/Similar/SimilarDetailTabViewController.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/UI/Widgets/Backdrops.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

namespace {

// Visits the style on show and the hidden one alike, so a hidden style is up to date when it is
// switched to; children of another type are skipped.
template <typename Each>
void forEachStyle(const std::shared_ptr<SimilarDetailTabViewController>& tabs, Each each) {
    for (const auto& child : tabs->children())
        if (auto* style = dynamic_cast<SimilarDetailStyleViewController*>(child.get())) each(*style);
}

}  // namespace

// Both lambdas copy `panes` before it is moved into panes_, which holds because childrenTabView is
// declared, and so initialised, first.
SimilarStyles::SimilarStyles(platform::ViewController& screen, platform::View& page, const platform::Rect& frame,
                             std::weak_ptr<ResultPanes> panes)
    : childrenTabView(SimilarDetailTabViewController::make(
          [panes] {
              const auto owner = panes.lock();
              return owner ? owner->resultWindow() : nullptr;
          },
          [panes] {
              if (const auto owner = panes.lock()) owner->ticked();
          })),
      panes_(std::move(panes)) {
    screen.addChild(childrenTabView);
    const auto pane = childrenTabView->view();
    pane->setFrame(frame);
    // The pane, and the style in it, follow the page's size.
    pane->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    page.addSubview(pane);
}

// Call this on an object already owned by a shared pointer: in the constructor weak_from_this
// would be empty and the buttons would do nothing.
void SimilarStyles::addButtons(platform::View& parent, const platform::Rect& block, const platform::Rect& list) {
    auto button = [&](const platform::Rect& frame, const std::string& image, void (SimilarStyles::*action)()) {
        auto made = std::make_shared<BtnView>(frame);
        made->setBordered(false);
        // They keep to the heading's right edge, where a wider window takes it.
        made->autoresizingMask = platform::viewMinXMargin;
        made->setImage(platform::Image::named(image));
        made->action = [weak = weak_from_this(), action](platform::Control&) {
            if (const auto self = weak.lock()) ((*self).*action)();
        };
        parent.addSubview(made);
        return made;
    };
    blockBtn = button(block, "Block", &SimilarStyles::changeBlockAction);
    listBtn = button(list, "List", &SimilarStyles::changeListAction);
}

void SimilarStyles::show(const std::string& style) {
    const auto panes = panes_.lock();
    if (!panes) return;
    const int to = SimilarDetailTabViewController::dict().at(style);
    // The slide follows the target alone: "Block" (0) slides right and "List" (1) slides left.
    const unsigned option = to == 0 ? platform::transitionSlideRight : platform::transitionSlideLeft;
    // A list of another type becomes null here, and the style then shows no group.
    childrenTabView->transition(childrenTabView->selectedTabViewItemIndex(), to, option, panes->currentCategoryIndex(),
                                std::dynamic_pointer_cast<SimilarDetailCategoryDD>(panes->categoryTableDD));
    // Set at once, while the tab index changes only when the move completes, so a reload in
    // between already goes to the new style.
    currentDetailStyleID = to;
}

void SimilarStyles::restyle() {
    forEachStyle(childrenTabView, [](SimilarDetailStyleViewController& style) { style.restyle(); });
}

void SimilarStyles::setGridBackground(const std::string& key) {
    forEachStyle(childrenTabView, [&key](SimilarDetailStyleViewController& style) {
        if (auto* grid = dynamic_cast<SimilarDetailBlockStyleViewController*>(&style)) grid->backgroundKey = key;
    });
}

void SimilarStyles::setTicksEnabled(bool enabled) {
    forEachStyle(childrenTabView, [enabled](SimilarDetailStyleViewController& style) { style.ticksEnabled = enabled; });
}

}  // namespace sweepora
