#pragma once
#include <memory>
#include <string>

#include "App/Screens/Lists/RevealOnHoverCellView.h"
#include "Platform/AppKit/TableView.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

// A row of the shred list: the item's icon, its name and where it lies (`path`, used as it is);
// while the pointer is over the row a button shows that reveals the item in the file manager.
class ShredCellView : public RevealOnHoverCellView {
public:
    static constexpr const char* cellName = "ShredCellView";
    using RevealOnHoverCellView::RevealOnHoverCellView;
    std::weak_ptr<platform::ImageView> categoryImage;
    std::weak_ptr<platform::TextField> categoryTitle;
    std::weak_ptr<platform::TextField> categoryDescription;
    std::weak_ptr<platform::Button> showFolderImg;
    std::string path;

    // Lets `table` make these rows.
    static void registerIn(platform::TableView& table);
    // Reveals `path`, else says "ERROR" / "This file can not be opened!".
    void showFolder();

protected:
    std::shared_ptr<platform::Button> revealButton() const override { return showFolderImg.lock(); }
};

// Data source and delegate of the shred list: the entries of ShredService's list in its order, one
// ShredCellView each, the icon looked up off the main thread. The owner reloads the table after
// the list changed.
class ShredderDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    int numberOfRows(platform::TableView&) override;
    double heightOfRow(platform::TableView&, int) override { return 46; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
};

}  // namespace sweepora
