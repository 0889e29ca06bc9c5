#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "App/Alternate/Clean/VelmoraCleanSuperViewController.h"
#include "App/Screens/Clean/Detail/ResultPanes.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"

namespace platform {
class Box;
class ProgressIndicator;
}  // namespace platform

namespace sweepora {

// The alternate skin's layout of a two-pane result screen, a tab of the skin's container: the
// categories with their select-all box on the left; the search, the sort, the select-all box of the
// current category and its items on the right; Back and Clean on gradient pills below, with the
// clean's progress. The behaviour is ResultPanes' (the same as the standard skin's), Clean and the
// ticks held off while a clean runs included (ResultPanes says why), the rules and the lists the
// screen's. The "Selection" and "Cleaned" size text stays hidden in this skin.
class VelmoraResultViewController : public VelmoraCleanSuperViewController,
                                    public ResultPanes,
                                    public SwitchLanguageProtocol {
public:
    static constexpr platform::Size pageSize{780, 540};

    explicit VelmoraResultViewController(ResultRules rules) : ResultPanes(std::move(rules)) {}

    std::weak_ptr<platform::ProgressIndicator> cleanProgressIndicator;
    std::weak_ptr<platform::View> cleanBtnBg;
    std::weak_ptr<platform::View> backBtnBg;
    // Horizontal: line1, line3, line6; vertical: line2, line4, line5.
    std::weak_ptr<platform::Box> line1, line2, line3, line4, line5, line6;

    void loadView() override;
    void viewWillAppear() override;
    // The skin's look, applied on every appearance and language change.
    virtual void setView();
    void SwitchLanguage() override;
    // Back to the feature's scan screen (the clean page is the scan screens' way back).
    virtual void backAction();

protected:
    static constexpr double leftWidth = 300;
    static constexpr double topHeight = 96;
    static constexpr double bottomHeight = 70;

    // What shows the items, at `frame` of the page: by default the outline of items and children.
    virtual void addDetailPane(platform::View& page, platform::Rect frame);
    // The sort pop-up's keys, by untranslated title.
    virtual std::vector<std::string> sortKeys() const { return {"Name", "Size", "Date", "Selection"}; }
    double detailWidth() const { return pageSize.width - leftWidth; }

    std::shared_ptr<CleanWindowControllerProtocol> resultWindow() const override { return hostingWindow(); }
    std::shared_ptr<ResultPanes> panesSelf() override { return sharedAs<VelmoraResultViewController>(); }
    const std::map<std::string, std::string>& sortTitles() const override { return popUpItemName; }
    std::shared_ptr<platform::ProgressIndicator> progressBar() const override { return cleanProgressIndicator.lock(); }
    void showCleaned(int64_t cleaned) override;
    // What stands between the word "Cleaned" and the bytes: none unless a screen adds one.
    virtual std::string cleanedSeparator() const { return ""; }
    bool confirmClean(const ResultRules::Settled& settled) override;
    // This skin's lists hold still while a search narrows them.
    SearchBoxes searchBoxes() const override { return SearchBoxes::locked; }
};

}  // namespace sweepora
