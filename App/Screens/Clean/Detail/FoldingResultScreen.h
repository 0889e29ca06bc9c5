#pragma once
#include <memory>

#include "App/Screens/Clean/Detail/SystemJunkDetailViewController.h"
#include "App/Shell/Base/TopBarFolding.h"
#include "Platform/AppKit/SearchField.h"

namespace sweepora {

// A result screen of the clean window on the junk screen's look: the window's top bar folds away
// while it is shown, and its search field shows once the bar is away and again after an appearance
// change.
class FoldingResultScreen : public TopBarFolding<SystemJunkDetailViewController> {
public:
    using TopBarFolding::TopBarFolding;
    void setDrakTopShadowView() override { showSearchSoon(); }

protected:
    std::shared_ptr<platform::SearchField> foldingSearchField() const override { return searchField.lock(); }
};

}  // namespace sweepora
