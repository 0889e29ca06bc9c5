/*
 * Shows files in an outline: the top level is the searched and sorted `filterFiles`, and the
 * levels below are each entry's own `children`. The outline hands back the items that child() gave
 * it, and fileOf turns them into file records again. searchFiles fills the top level from `files`
 * and sort reorders it, so a sort lasts until the next search or reload. Each cell remembers the
 * path of the file it shows, which its reveal button uses.
 */
#include "App/Screens/Lists/DetailDD.h"

#include <algorithm>

#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/ListFilter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/DateFormatter.h"

namespace sweepora {

namespace {

// The cast relies on child() handing out file records and nothing else. A null item, which stands
// for the root, gives null.
FolderInfo* fileOf(const platform::OutlineItem& item) { return static_cast<FolderInfo*>(item.get()); }

std::shared_ptr<platform::TextField> field(platform::Rect frame) {
    auto text = platform::TextField::label("");
    text->setFrame(frame);
    return text;
}

// Leaving out `tip` clears the tool tip, so a reused cell does not keep one from another row.
void show(const std::weak_ptr<platform::TextField>& weak, const std::string& text, const std::string& key,
          const std::string& tip = {}) {
    const auto target = weak.lock();
    if (!target) return;
    target->setStringValue(text);
    target->toolTip = tip;
    UIUtil::setTextAttribute(*target, UIInfo::nsMyUI(key));
}

}  // namespace

DetailCellView::DetailCellView(platform::Rect frame) : RevealOnHoverCellView(frame) {}

void DetailCellView::build() {
    auto check = CheckBtn::box({6, 14, 18, 18});
    auto image = platform::ImageView::make({30, 9, 28, 28});
    auto title = field({64, 24, 260, 18});
    auto path = field({64, 6, 260, 16});
    auto date = field({330, 14, 120, 18});
    auto size = field({456, 14, 90, 18});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{check, image, title, path, date, size})
        addSubview(view);
    auto reveal = std::make_shared<platform::Button>(platform::Rect{520, 12, 22, 22});
    reveal->setBordered(false);
    reveal->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
    // Starts hidden, because its frame, 520 to 542, lies within the size field's 456 to 546. Being
    // added last, it is drawn over the size when shown.
    reveal->setHidden(true);
    // A bare `this` will do, as the button belongs to the cell; an owning pointer would make the
    // cell keep itself alive.
    reveal->action = [this](platform::Control&) { showFolder(); };
    addSubview(reveal);
    showFileBTN = reveal;
    detailCheck = check;
    detailImage = image;
    detailTitle = title;
    detailPath = path;
    detailDate = date;
    detailSize = size;
}

void DetailCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    table.registerViewFactory(identifier, [identifier] {
        auto cell = std::make_shared<DetailCellView>(platform::Rect{0, 0, 550, 46});
        cell->identifier = identifier;
        cell->build();
        return cell;
    });
}

// viewFor sets `path` each time it fills the cell, so a reused cell reveals the file it shows now.
void DetailCellView::showFolder() { FileControls::showFolder(path); }

// Fills only the full list; the top level gets its entries from searchFiles.
DetailDD::DetailDD(std::vector<FolderInfoPtr> list) : files(std::move(list)) {}

// Only top-level names are tested. A matching entry brings all its children along, and a matching
// child under an entry that does not match stays out. The two lists point at the same records, so
// a change to a record is seen through both.
void DetailDD::searchFiles(const std::string& text) {
    keywords = text;
    filterFiles.clear();
    for (const auto& file : files)
        if (ListFilter::matches(file->name, keywords)) filterFiles.push_back(file);
}

// Orders the top level alone; children keep their order. A key other than "name", "size" or "date"
// changes nothing.
void DetailDD::sort(const std::string& sortDirection, const std::string& sortby) {
    const bool up = ListFilter::ascending(sortDirection);
    auto order = [&](auto key) {
        std::sort(filterFiles.begin(), filterFiles.end(), [&](const FolderInfoPtr& a, const FolderInfoPtr& b) {
            // The operands trade places for descending, so equal keys compare false in both
            // directions, as std::sort requires. Their order among themselves is not fixed.
            return up ? key(*a) < key(*b) : key(*b) < key(*a);
        });
    };
    if (sortby == "name") order([](const FolderInfo& file) { return file.name; });
    if (sortby == "size") order([](const FolderInfo& file) { return file.size; });
    if (sortby == "date") order([](const FolderInfo& file) { return file.date; });
}

void DetailDD::reloadData(std::vector<FolderInfoPtr> list) {
    files = std::move(list);
    searchFiles(keywords);
}

int DetailDD::numberOfChildren(platform::OutlineView&, const platform::OutlineItem& item) {
    // No item means the root, whose children are the shown files.
    return static_cast<int>(item ? fileOf(item)->children.size() : filterFiles.size());
}

platform::OutlineItem DetailDD::child(platform::OutlineView&, int index, const platform::OutlineItem& item) {
    const auto& list = item ? fileOf(item)->children : filterFiles;
    // With 3 entries, indexes 0 to 2 pass; -1 and 3 give no item.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// An entry without children cannot be opened, and neither can the null root item.
bool DetailDD::isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item) {
    return item && !fileOf(item)->children.empty();
}

std::shared_ptr<platform::View> DetailDD::viewFor(platform::OutlineView& outlineView, const platform::TableColumn*,
                                                  const platform::OutlineItem& item) {
    auto* file = fileOf(item);
    // The cell is asked for only when there is a file to show. A view of another kind counts as no
    // cell.
    const auto cell = file ? std::dynamic_pointer_cast<DetailCellView>(outlineView.makeView(cellViewName)) : nullptr;
    if (!cell) return nullptr;
    // A file without an icon name clears the picture, which would otherwise be left over from the
    // cell's last row.
    if (const auto image = cell->detailImage.lock())
        image->setImage(file->icon.name.empty() ? nullptr : platform::Image::named(file->icon.name));
    cell->path = file->url.path();
    show(cell->detailSize, ByteCount::fileText(file->size), "table_size_font");
    // The name and the path may be cut to fit, so their tool tips carry the full text.
    show(cell->detailTitle, TextCut::shortened(file->name), "table_title_font", file->name);
    show(cell->detailPath, TextCut::shortened(cell->path), "table_path_font", cell->path);
    // In the pattern MM is the month and mm the minutes, and HH counts hours from 00 to 23.
    show(cell->detailDate, platform::DateFormatter::withFormat("yyyy-MM-dd HH:mm").string(file->date), "table_date_font");
    if (const auto check = cell->detailCheck.lock()) check->setState(static_cast<int>(file->checked));
    return cell;
}

// Reports the file's location while the outline is still asking, before the selection changes. The
// selection is allowed whether or not anyone listens.
bool DetailDD::shouldSelectItem(platform::OutlineView&, const platform::OutlineItem& item) {
    if (selectDetailEvent && item) selectDetailEvent(fileOf(item)->url);
    return true;
}

std::shared_ptr<platform::TableRowView> DetailDD::rowViewFor(platform::OutlineView&, const platform::OutlineItem&) {
    auto row = std::make_shared<CustomHighlineRowView>();
    row->setTableSelectColor(UIInfo::nsColor("main_table_select_color"));
    return row;
}

}  // namespace sweepora
