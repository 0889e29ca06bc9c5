#pragma once
#include <memory>
#include <string>

#include "App/Screens/Hide/HiddenItemsPage.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Scrolling.h"

namespace sweepora {

// The standard skin's hidden items page of one kind, on the page both skins share, with the sort
// pop-up and the label sheet of this skin.
//
// The page's first subview is its header split view, stacked: the cover (0), the page's body (1)
// and the drop bar (2). The cover hides the list while the page comes and goes; once the page is
// shown the drop bar opens and the cover goes.
class HiddenHideViewController : public ToolKitSuperViewController, public HiddenItemsPage, public SwitchLanguageProtocol {
public:
    static constexpr double headerHeight = 519;

    std::shared_ptr<SplitView> headerSplitView;
    std::shared_ptr<platform::ImageView> coverImageView;
    std::shared_ptr<BtnView> labelBtn;

    void SwitchLanguage() override {
        initData();
        setView();
    }

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

    void setView();
    void checkSize() override;
    void labelAction();
    void backAction() override;
    void backHomeAction() override;

    // The header split view's panes: cover, body, drop bar.
    std::shared_ptr<platform::View> pane(std::size_t index) const;

private:
    // Between the end of viewDidAppear and viewWillDisappear.
    bool shown_ = false;
};

}  // namespace sweepora
