#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Screens/Lists/CategoryDD.h"
#include "App/Screens/Lists/DetailDD.h"
#include "App/Service/Earlier/CleanProtocol.h"
#include "Platform/AppKit/TableCellView.h"

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

// The outlets both rows of the earlier extensions list have.
class ExtensionCellView : public platform::TableCellView {
public:
    using TableCellView::TableCellView;
    std::weak_ptr<platform::ImageView> categoryImage;
    std::weak_ptr<platform::TextField> categoryTitle;
    std::weak_ptr<platform::TextField> categoryDescription;
    std::weak_ptr<platform::TextField> categorySize;
};

// A row of the earlier extensions' category list: icon and size (title and description stay empty).
class ExtensionCategoryCellView : public ExtensionCellView {
public:
    using ExtensionCellView::ExtensionCellView;
    static void registerIn(platform::TableView& table, const std::string& identifier);
};

// A row of the earlier extensions' item list: icon, name, path, size and date, a move button whose
// image tells whether the item lies in a "… Display" folder, and a reveal button shown on hover.
class ExtensionDetailCellView : public ExtensionCellView {
public:
    using ExtensionCellView::ExtensionCellView;
    std::weak_ptr<platform::TextField> categoryDate;
    std::weak_ptr<platform::Button> moveBtn;
    std::weak_ptr<platform::Button> watchFileBtn;
    std::optional<platform::URL> cellPath;
    std::shared_ptr<DeleteFilesProgressProtocol> parentController;
    int isHiddenOrShow = 0;

    // Hands the item to the extensions service's move.
    void moveFile();
    // Shows the item in the file manager, else says it cannot.
    void showFolder();
    static std::string handleString(const std::string& url);

    // The move button follows the flag at every draw.
    void viewWillDraw();
    void draw(const platform::Rect& dirtyRect) override;
    void viewDidMoveToWindow() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;

    static void registerIn(platform::TableView& table, const std::string& identifier);
};

class ExtensionCategoryDD : public CategoryDD {
public:
    static inline const std::string cellIdentifier = "extensionCategoryCell";
    using CategoryDD::CategoryDD;
    std::shared_ptr<platform::View> viewFor(platform::TableView& tableView, const platform::TableColumn* column,
                                            int row) override;
};

class ExtensionDetailDD : public DetailDD {
public:
    static inline const std::string cellIdentifier = "extensionDetailCell";
    using DetailDD::DetailDD;
    // Handed to every cell filled while it is set.
    std::shared_ptr<CleanProtocol> moveController;
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
    // 0 when the item's folder name holds " Display", else 1.
    static int displayFlag(const platform::URL& url);
};

}  // namespace sweepora
