#pragma once
#include <memory>
#include <string>

#include "App/Screens/Clean/Detail/JunkDetailViewController.h"

namespace platform {
class ProgressIndicator;
}

namespace sweepora {

// The older forms of the junk result screen: the same two panes in fixed light greys (the dark
// theme's panel colours in the dark look), with the texts "< Back" and "Clean" as they stand, no
// header and no Home. The cleaned size shows only after a clean. Only a layout that places them
// shows them. Their category list knows the screen's current row: a list without it draws its
// first row as the chosen one whatever row the user chose.
class OlderJunkDetailViewController : public JunkDetailViewController {
public:
    std::weak_ptr<platform::ProgressIndicator> cleanProgressIndicator;

    void viewDidLoad() override;
    void setView() override;

protected:
    void addControls(platform::View& rightTop, platform::View& rightBottom) override;
    std::shared_ptr<platform::ProgressIndicator> progressBar() const override { return cleanProgressIndicator.lock(); }
    std::string detailCellName() const override { return "iPhotoJunkDetailCellView"; }
    std::shared_ptr<DetailDetailDD> makeDetailOutlineDD(const std::vector<DetailInfoPtr>& details) const override;
    // A search that leaves nothing keeps the current row for when the search is cleared.
    int indexWithoutMatch() const override { return currentCategoryIndex(); }
    SearchBoxes searchBoxes() const override { return SearchBoxes::shownItems; }
    bool confirmClean(const ResultRules::Settled& settled) override;
    void showCleaned(int64_t cleaned) override;
    void setBusy(bool busy) override;
};

// Reloading the categories chooses the current row again.
class iPhotoJunkDetailViewController : public OlderJunkDetailViewController {};

// Reloading the categories only redraws them; the actions choose the row themselves.
class EmailJunkDetailViewController : public OlderJunkDetailViewController {
protected:
    bool reselectsAfterReload() const override { return false; }
};

}  // namespace sweepora
