#pragma once
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Screens/Uninstaller/UninstallerPanes.h"

namespace sweepora {

// The uninstaller's result page in its toolkit window: the applications on the left, the current
// application with its leftovers on the right; Back slides to the scan page, the appearance update
// reaches the scan page too. While it is on screen the window's top bar is folded away; its search
// field shows once the fold is done, and again after an appearance change.
class UninstallerDetailViewController : public TopBarFolding<UninstallerPanes> {
public:
    std::shared_ptr<CleanWindowControllerProtocol> hostingWindow() const override { return hosting_.window(*this); }
    void backAction() override;
    void setDrakTopShadowView() override { showSearchSoon(); }
    void updateView() override;
    // A change of language reaches the page's texts when it is next shown.
    void SwitchLanguage() override {}

protected:
    std::shared_ptr<platform::SearchField> foldingSearchField() const override { return searchField.lock(); }

private:
    ToolKitHosting hosting_;
};

}  // namespace sweepora
