/*
 * Makes and fills the rows of the earlier extensions list. Each `registerIn` gives the table a
 * factory for one kind of cell, and the matching `viewFor` later asks the table for a cell by
 * identifier and writes one item into it. Registration therefore has to come first and use the
 * same `cellIdentifier`. A detail cell also receives the item's path, folder flag and move
 * controller, which its buttons and drawing use afterwards.
 */
#include "App/Screens/Earlier/ExtensionListViews.h"

#include <array>

#include "App/Model/Earlier/Services.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Service/Earlier/ExtensionService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/TextCut.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/DateFormatter.h"

namespace sweepora {
namespace {

std::shared_ptr<platform::TextField> field(platform::Rect frame) {
    auto text = platform::TextField::label("");
    text->setFrame(frame);
    return text;
}

// Writes and styles one text outlet; an outlet whose view is gone is skipped. `key` names the font
// entry in `UIInfo`.
void show(const std::weak_ptr<platform::TextField>& weak, const std::string& text, const std::string& key) {
    if (const auto target = weak.lock()) {
        target->setStringValue(text);
        UIUtil::setTextAttribute(*target, UIInfo::nsMyUI(key));
    }
}

}  // namespace

// Lets `table` make cells of kind `Cell` under `identifier`: the four common outlets at the given
// frames, then what `finish` adds.
template <class Cell, class Finish>
void registerCells(platform::TableView& table, const std::string& identifier, platform::Rect frame,
                   std::array<platform::Rect, 4> outlets, Finish finish) {
    // The factory runs after this function has returned, so it captures the identifier, frames and
    // `finish` by value.
    table.registerViewFactory(identifier, [=] {
        auto cell = std::make_shared<Cell>(frame);
        cell->identifier = identifier;
        auto image = platform::ImageView::make(outlets[0]);
        auto title = field(outlets[1]), description = field(outlets[2]), size = field(outlets[3]);
        // Adding the views to the cell is what keeps them alive; the outlets set below are weak
        // and would be empty once the factory returns.
        for (const auto& view : std::vector<std::shared_ptr<platform::View>>{image, title, description, size})
            cell->addSubview(view);
        cell->categoryImage = image;
        cell->categoryTitle = title;
        cell->categoryDescription = description;
        cell->categorySize = size;
        // By now a shared pointer owns the cell, which `finish` relies on when it calls
        // `shared_from_this`.
        finish(*cell);
        return cell;
    });
}

void ExtensionCategoryCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    // The four frames are read by position: image, title, description, size.
    registerCells<ExtensionCategoryCellView>(
        table, identifier, {0, 0, 240, 69},
        {{{10, 16, 36, 36}, {54, 38, 110, 18}, {54, 16, 110, 16}, {170, 24, 64, 20}}}, [](ExtensionCategoryCellView&) {});
}

void ExtensionDetailCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<ExtensionDetailCellView>(
        table, identifier, {0, 0, 560, 46}, {{{8, 9, 28, 28}, {42, 24, 250, 18}, {42, 6, 250, 16}, {426, 14, 70, 18}}},
        [](ExtensionDetailCellView& cell) {
            auto date = field({300, 14, 120, 18});
            auto move = platform::Button::make({500, 12, 22, 22});
            auto reveal = platform::Button::make({528, 12, 22, 22});
            // Stays hidden until the pointer enters the row.
            reveal->setHidden(true);
            // The cell owns its buttons and the buttons own their actions, so a strong capture
            // would close a cycle and the cell would never be freed.
            std::weak_ptr<ExtensionDetailCellView> weak =
                std::static_pointer_cast<ExtensionDetailCellView>(cell.shared_from_this());
            move->action = [weak](platform::Control&) {
                if (auto self = weak.lock()) self->moveFile();
            };
            reveal->action = [weak](platform::Control&) {
                if (auto self = weak.lock()) self->showFolder();
            };
            for (const auto& view : std::vector<std::shared_ptr<platform::View>>{date, move, reveal})
                cell.addSubview(view);
            cell.categoryDate = date;
            cell.moveBtn = move;
            cell.watchFileBtn = reveal;
        });
}

// Does nothing for a cell that has not been given an item yet.
void ExtensionDetailCellView::moveFile() {
    if (cellPath) ExtensionService::remove(*cellPath, parentController);
}

// Passes the URL's text through `handleString` before revealing it. Without a path an empty string
// goes the same way, leaving `reveal` to deal with it.
void ExtensionDetailCellView::showFolder() {
    FileControls::reveal(handleString(cellPath ? cellPath->absoluteString() : std::string()), "ERROR",
                         "This file can not be opened!");
}

std::string ExtensionDetailCellView::handleString(const std::string& url) { return Services::handleString(url); }

// A flag of 0, an item in a display folder, gives the "ExtensionUnSelect" image; any other value
// gives "ExtensionSelect".
void ExtensionDetailCellView::viewWillDraw() {
    if (const auto move = moveBtn.lock()) {
        move->setHidden(false);
        move->setImage(platform::Image::named(isHiddenOrShow != 0 ? "ExtensionSelect" : "ExtensionUnSelect"));
    }
}

void ExtensionDetailCellView::draw(const platform::Rect& dirtyRect) {
    // Comes before the base class draws, so a cell that was refilled with another item shows that
    // item's flag.
    viewWillDraw();
    TableCellView::draw(dirtyRect);
}

void ExtensionDetailCellView::viewDidMoveToWindow() {
    TableCellView::viewDidMoveToWindow();
    // This rectangle brings the enter and exit events that show and hide the reveal button. It
    // takes the bounds the cell has at this moment.
    addTrackingRect(bounds(), shared_from_this(), true);
}

void ExtensionDetailCellView::mouseEntered(const platform::Event& event) {
    TableCellView::mouseEntered(event);
    if (const auto reveal = watchFileBtn.lock()) {
        reveal->setImage(platform::Image::named("SearchButtonIconActive"));
        reveal->setHidden(false);
    }
}

void ExtensionDetailCellView::mouseExited(const platform::Event& event) {
    TableCellView::mouseExited(event);
    if (const auto reveal = watchFileBtn.lock()) reveal->setHidden(true);
}

std::shared_ptr<platform::View> ExtensionCategoryDD::viewFor(platform::TableView& tableView,
                                                             const platform::TableColumn*, int row) {
    // The row is checked against the filtered list before it is used as an index; a bad row, like
    // a cell of another kind, yields no view.
    if (row < 0 || static_cast<std::size_t>(row) >= filterFiles.size()) return nullptr;
    const auto cell = std::dynamic_pointer_cast<ExtensionCategoryCellView>(tableView.makeView(cellIdentifier));
    if (!cell) return nullptr;
    const Category& category = filterFiles[static_cast<std::size_t>(row)];
    if (const auto image = cell->categoryImage.lock())
        FileIcons::showIn(image, category.realImage, category.image);
    // The table may hand back a cell used before, so both texts are cleared explicitly.
    for (const auto& text : {cell->categoryTitle, cell->categoryDescription})
        if (const auto target = text.lock()) target->setStringValue("");
    if (const auto size = cell->categorySize.lock()) {
        size->setStringValue(ByteCount::fileText(category.size));
        size->backgroundColor = UIInfo::nsColor("category_size_font");
        UIUtil::setTextAttribute(*size, UIInfo::nsMyUI("category_size_text_font"), platform::TextAlignment::center);
    }
    return cell;
}

// Looks only at the folder directly above the item, and the match needs the leading space and the
// capital letter. An item in "Color Display" gives 0; one in "Display", or in a subfolder "Old" of
// "Color Display", gives 1.
int ExtensionDetailDD::displayFlag(const platform::URL& url) {
    const std::string folder = url.deletingLastPathComponent().lastPathComponent();
    return folder.find(" Display") != std::string::npos ? 0 : 1;
}

std::shared_ptr<platform::View> ExtensionDetailDD::viewFor(platform::OutlineView& outlineView,
                                                           const platform::TableColumn*,
                                                           const platform::OutlineItem& item) {
    // The cast is unchecked: the outline view must be fed `FolderInfo` items and nothing else. A
    // null item ends in a null view.
    auto* file = static_cast<FolderInfo*>(item.get());
    const auto cell =
        file ? std::dynamic_pointer_cast<ExtensionDetailCellView>(outlineView.makeView(cellIdentifier)) : nullptr;
    if (!cell) return nullptr;
    if (const auto image = cell->categoryImage.lock()) FileIcons::showIn(image, file->icon, "");
    show(cell->categorySize, ByteCount::fileText(file->size), "table_size_font");
    show(cell->categoryTitle, TextCut::shortened(file->name), "table_title_font");
    // The visible name may be cut, so the tooltip carries it in full.
    if (const auto title = cell->categoryTitle.lock()) title->toolTip = file->name;
    show(cell->categoryDescription, TextCut::shortened(file->url.path()), "table_path_font");
    show(cell->categoryDate, platform::DateFormatter::withFormat("yyyy-MM-dd HH:mm").string(file->date),
         "table_date_font");
    // These three must be overwritten at every fill; otherwise a reused cell's buttons would act
    // on the item it showed earlier.
    cell->isHiddenOrShow = displayFlag(file->url);
    cell->cellPath = file->url;
    cell->parentController = moveController;
    return cell;
}

}  // namespace sweepora
