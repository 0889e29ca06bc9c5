#pragma once
#include <map>
#include <memory>
#include <string>

#include "App/Screens/Clean/Detail/ResultPanes.h"
#include "App/Shell/Base/CleanSuperViewController.h"

namespace sweepora {

// The standard skin's layout of the two panes every junk result screen shares (ResultPanes holds
// their behaviour). A screen adds its own look, its back button and progress bar, and its texts;
// what a tick writes and what a clean runs are its `ResultRules` (the junk features' by default,
// the finders' for their screens).
class JunkDetailViewController : public CleanSuperViewController, public ResultPanes {
public:
    explicit JunkDetailViewController(ResultRules rules = ResultRules::junk()) : ResultPanes(std::move(rules)) {}

    void loadView() override;
    void viewWillAppear() override;
    virtual void setView() = 0;
    virtual void backAction();

protected:
    // The screen's own controls in the panes: at least `backBtn` and the progress bar.
    virtual void addControls(platform::View& rightTop, platform::View& rightBottom) = 0;
    // What shows the items, at `frame` of the page: by default the outline of items and children.
    virtual void addDetailPane(platform::View& page, platform::Rect frame);

    std::shared_ptr<CleanWindowControllerProtocol> resultWindow() const override { return hostingWindow(); }
    std::shared_ptr<ResultPanes> panesSelf() override { return sharedAs<JunkDetailViewController>(); }
    const std::map<std::string, std::string>& sortTitles() const override { return popUpItemName; }
};

}  // namespace sweepora
