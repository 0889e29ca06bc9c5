#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Model/CategoryInfo.h"
#include "App/Model/ToolKitWindowProtocol.h"
#include "App/Shell/Base/LanguageObservation.h"
#include "Platform/AppKit/ViewController.h"

namespace platform {
class Button;
class OpenPanel;
class OutlineView;
class PopUpButton;
class SearchField;
class ScrollView;
class TableView;
class TextField;
class View;
class Window;
}  // namespace platform

namespace sweepora {

// Base of every page of a toolkit feature window: the link to the window's feature, the page
// state per feature, the routing table from "<feature title><state>" to the tab that shows it, the
// language handling and the selection helpers of the two-pane toolkit screens.
class ToolKitSuperViewController : public platform::ViewController {
public:
    enum class statusEnum { overview, hideHideView, rootView, detail, watchFile };
    static std::string rawValue(statusEnum status);
    // Matched exactly; nothing for an unknown text.
    static std::optional<statusEnum> status(const std::string& rawValue);

    // Tab of the toolkit window's page tabs per page key; 15 entries, every tab 0 to 14 once.
    static std::map<std::string, int>& ViewDictionary();
    // The tab of `title` in `state`; nothing when the table has no such page.
    static std::optional<int> tabIndex(const std::string& title, statusEnum state);

    // The hosting window, held weakly: the window owns its pages, so a strong link back (or to a
    // page that is its own link) would keep every closed window alive; the home page's cache keeps it.
    std::shared_ptr<ToolKitWindowProtocol> windowDelegate() const { return windowDelegate_.lock(); }
    void setWindowDelegate(const std::shared_ptr<ToolKitWindowProtocol>& window) { windowDelegate_ = window; }
    std::map<std::string, statusEnum> viewStatus;
    std::map<std::string, std::string> popUpItemName;

    void viewWillAppear() override;
    void viewDidDisappear() override;

    // The page's dark top shadow, kept by the caller in `darkTopShadowView` (see PageStyling).
    void setDrakTopShadowView(std::shared_ptr<platform::View>& darkTopShadowView);
    static void setPopup(platform::PopUpButton& popUpButton);
    static void setSortTitle(platform::PopUpButton& sortPopBtn, std::map<std::string, std::string>& itemName);
    static void setSearchTitle(platform::SearchField& search);

    // Closes `window` when there is one, then shows the main window.
    void backToMainWindow(const std::shared_ptr<platform::Window>& window);

    // ----- Selection helpers of the two-pane screens; `categorys`, when not empty, replaces the
    // window's category list. -----
    void updateLaftSelectAll(platform::Button& leftSelectAllBtn, platform::TextField& leftSelectTextFiled,
                             const std::vector<CategoryInfo>& categorys);
    void updateRightSelectAll(platform::Button& rightSelectAllBtn, platform::TextField& rightSelectTextFiled,
                              int64_t cateFinder, const std::vector<CategoryInfo>& categorys);
    // Every item and child of the category takes the box's state.
    void rightDetailClickUpdateInfo(platform::Button& cb, int64_t categoryFinder,
                                    platform::OutlineView& detailOutlineView);
    // Categories after a clean: each state from its items' states by the model's parent rule, each
    // size the items' sum.
    static std::vector<CategoryInfo> updateLeftCategoryState(const std::vector<CategoryInfo>& finishCategory);
    static int64_t getTotalSizeInCategory(const std::vector<CategoryInfo>& category);
    static std::pair<int64_t, int64_t> getTotalSizeAndFileNumberInCategory(const std::vector<CategoryInfo>& category);
    static void setTableView(platform::TableView& tableViews, platform::ScrollView& tableScrollView);
    static std::shared_ptr<platform::OpenPanel> getOpenPanel(bool canChooseFiles, bool canChooseDirectories,
                                                             bool allowsMultipleSelection);

private:
    const std::vector<CategoryInfo>& windowCategories() const;
    std::weak_ptr<ToolKitWindowProtocol> windowDelegate_;
    LanguageObservation language_;
};

}  // namespace sweepora
