#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Screens/FileManager/FileManagerInfoTables.h"
#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/Service/FileManager/FileManagerService.h"
#include "App/Service/FileManager/ItemDetailsFill.h"
#include "App/Shell/Base/DarkBottomProtocol.h"
#include "App/Shell/Base/ToolKitSuperViewController.h"
#include "App/Shell/Base/TopBarFolding.h"
#include "App/UI/Text/SwitchLanguageProtocol.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/DestinationView.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The history list of the View Files page: icon-less rows that show the entry's name. Choosing the
// row already shown only draws it chosen; the owner hears of other rows only.
class FileManagerHistoryTableViewDD : public LargeAndOldFileDetailCategoryDD {
public:
    using LargeAndOldFileDetailCategoryDD::LargeAndOldFileDetailCategoryDD;
    // The entries as rows, the name cut after 20 UTF-16 units and the full path as tooltip.
    void reloadData(const std::vector<std::string>& paths);
    void updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) override;
    bool shouldSelectRow(platform::TableView& tableView, int row) override;
    // The name as it is: a file named like a text of the program is not translated.
    std::string shownTitle(const CategoryInfo& category) const override { return category.title; }

private:
    std::vector<std::string> paths_;
};

// The contents list of a shown folder: one row per item, its path relative to the folder, cut in
// the middle when long with the whole path as tool tip.
class FolderContentsDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    static constexpr const char* cellName = "FolderContentsCell";
    std::vector<std::string> items;

    // The items of `subPaths` (one full path a line) under `folder`, in the given order.
    void reloadData(const std::string& folder, const std::string& subPaths);
    static void registerIn(platform::TableView& table);
    int numberOfRows(platform::TableView&) override { return static_cast<int>(items.size()); }
    double heightOfRow(platform::TableView&, int) override { return 20; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn* column,
                                            int row) override;
};

// The View Files page: drop a file or folder to list it in the history (kept while the application
// runs) and see its details on the right; the details are read off the main thread, each panel filled
// when ready. The window's top bar folds away while it shows.
class FileManagerViewFileViewController : public TopBarFolding<ToolKitSuperViewController>,
                                          public DestinationViewDelegate,
                                          public DetailCategoryDDProtocol,
                                          public SwitchLanguageProtocol,
                                          public DarkBottomProtocol {
public:
    std::shared_ptr<platform::View> leftTopCustomView, middleCustomView, rightCustomView;
    std::shared_ptr<platform::TextField> featureTextField, subFeaturetextField, fileNameTextField, dropLabel;
    std::shared_ptr<platform::TableView> historyCategoryTableView;
    std::shared_ptr<platform::ScrollView> leftBottomScrollView;
    std::shared_ptr<platform::ImageView> dropImageViews;
    std::shared_ptr<DestinationView> destinationView;
    std::shared_ptr<platform::Button> backBtn;
    std::shared_ptr<HomeBackView> homeBtn;
    // Opens the word count window for the shown file; hidden for a folder. Nothing else leads to that
    // window: without this button it could not be reached.
    std::shared_ptr<platform::View> countWordBtnBg;
    std::shared_ptr<BtnView> countWordBtn;
    // The information panels: a title and a value each, in the order shown; the line between the
    // base panel and the additional one.
    std::vector<std::pair<std::shared_ptr<platform::TextField>, std::shared_ptr<platform::TextField>>> infoRows;
    std::shared_ptr<platform::View> separatorView;
    // What the panels show of the shown item, as both skins' information tables hold it.
    std::shared_ptr<FileManagerBaseInfoTableViewDD> baseDD = std::make_shared<FileManagerBaseInfoTableViewDD>();
    std::shared_ptr<FileManagerAdditionalInfoTableViewDD> additionalDD =
        std::make_shared<FileManagerAdditionalInfoTableViewDD>();
    std::shared_ptr<FileManagerHistoryTableViewDD> historyDD;
    // The preview of the shown item in the middle pane; none before an item is shown.
    std::shared_ptr<MyQLPreviewView> pView;
    // A folder's contents, relative to it, below its details: its size and digests alone would not
    // tell a person which folder this is before it is shredded.
    std::shared_ptr<platform::TextField> contentsTitleTextField;
    std::shared_ptr<platform::TableView> contentsTableView;
    std::shared_ptr<platform::ScrollView> contentsScrollView;

    void loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void SwitchLanguage() override;
    // After a change of look, once the page's own styling ran again: the information panels and
    // the preview are built again in the new theme.
    void setDrakTopShadowView() override;
    // Passes an appearance change on to the landing page, which is not the shown tab.
    void updateView() override;
    void processURL(const std::vector<platform::URL>& urls) override;
    int currentCategoryIndex() const override { return currentCategoryIndex_; }
    void setCurrentCategoryIndex(int index) override { currentCategoryIndex_ = index; }

    // Shows the history entry at `row`.
    void categoryClickEvent(int row);
    // Previews `path` in the middle pane, in place of what was previewed.
    void setConectView(const std::string& path);
    // The word count window for the shown file.
    void countWordAction();
    // Back: slides to the landing page.
    void backAction();

private:
    void setView();
    void reloadHistoryTableView();
    void reloadRightInfoView();
    // Fills the information tables with the details of `url`, as they are read.
    void showDetails(const platform::URL& url);

    std::vector<std::string> history_;
    int currentCategoryIndex_ = 0;
    std::shared_ptr<FolderContentsDD> contentsDD_;
    // Answers for an item no longer shown are dropped.
    ItemDetailsFill fill_;
};

}  // namespace sweepora
