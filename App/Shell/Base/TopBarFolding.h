#pragma once
#include <memory>

#include "App/Shell/Base/TopBarLayout.h"
#include "Platform/AppKit/SearchField.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

// A detail page `Page` of a feature window that folds the window's top bar away while it is on
// screen: once the page has appeared it rises over the bar for `foldSeconds`, then the bar is
// hidden; the bar is back at once when the page is about to leave, a fold still running stopped.
// Outside a window's top-bar root nothing folds. A page whose search field shows only while the bar
// is away names it in `foldingSearchField()`: hidden whenever the page is about to appear, shown on
// the main queue once the bar has folded away, or by `showSearchSoon()`. Main thread.
template <class Page>
class TopBarFolding : public Page {
public:
    using Page::Page;
    static constexpr double foldSeconds = 0.5;

    void viewWillAppear() override {
        Page::viewWillAppear();
        if (const auto search = foldingSearchField()) search->setHidden(true);
    }
    void viewDidAppear() override {
        Page::viewDidAppear();
        if (const auto root = TopBarLayout::rootHolding(*this))
            TopBarLayout::foldTopBar(*root, foldSeconds, [weak = weakSearch()] { showSoon(weak); });
    }
    void viewWillDisappear() override {
        Page::viewWillDisappear();
        if (const auto root = TopBarLayout::rootHolding(*this)) TopBarLayout::setTopBarShown(*root, true);
    }

protected:
    virtual std::shared_ptr<platform::SearchField> foldingSearchField() const { return nullptr; }
    void showSearchSoon() const { showSoon(weakSearch()); }

private:
    std::weak_ptr<platform::SearchField> weakSearch() const { return foldingSearchField(); }
    static void showSoon(const std::weak_ptr<platform::SearchField>& weak) {
        platform::DispatchQueue::main().async([weak] {
            if (const auto search = weak.lock()) search->setHidden(false);
        });
    }
};

}  // namespace sweepora
