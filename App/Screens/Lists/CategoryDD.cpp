/*
 * Turns a list of categories into table rows. A search copies the matching categories into
 * `filterFiles`, sorting reorders that copy in place, and the table's questions about rows are
 * answered from it alone. Row numbers are therefore positions in the shown list, not in
 * `categories`. Cells come from the factory that registerIn leaves with the table, and viewFor
 * fills them through their weak pointers.
 */
#include "App/Screens/Lists/CategoryDD.h"

#include <algorithm>

#include "App/Screens/Lists/FileIcons.h"
#include "App/Screens/Lists/ListFilter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The factory keeps its own copy of `identifier`, since it runs after this call has returned.
// viewFor asks for cells by `cellViewName`, so a list finds these cells only if they were
// registered under that name. The cell's height of 69 matches heightOfRow.
void CategoryCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    table.registerViewFactory(identifier, [identifier] {
        auto cell = std::make_shared<CategoryCellView>(platform::Rect{0, 0, 520, 69});
        cell->identifier = identifier;
        auto image = platform::ImageView::make({12, 16, 36, 36});
        auto title = platform::TextField::label("");
        title->setFrame({58, 38, 300, 20});
        auto description = platform::TextField::label("");
        description->setFrame({58, 12, 300, 22});
        auto size = platform::TextField::label("");
        size->setFrame({370, 24, 90, 22});
        auto check = CheckBtn::box({480, 24, 18, 18});
        for (const std::shared_ptr<platform::View>& view :
             std::vector<std::shared_ptr<platform::View>>{image, title, description, size, check})
            cell->addSubview(view);
        // The cell's subviews hold these views from here on. The members only point at them, which
        // is why viewFor locks each one before use.
        cell->categoryImage = image;
        cell->categoryTitle = title;
        cell->categoryDescription = description;
        cell->categorySize = size;
        cell->categoryCheck = check;
        return cell;
    });
}

CategoryDD::CategoryDD(std::vector<Category> cates, std::function<void(int)> onSelectRow)
    : categories(std::move(cates)), selectCategoryRow(std::move(onSelectRow)) {}

// Touches the shown list only, so the next search brings back the order of `categories`.
void CategoryDD::sort(const std::string& sortDirection, const std::string& sortby) {
    const bool up = ListFilter::ascending(sortDirection);
    auto order = [&](auto key) {
        // Descending swaps the operands instead of negating the result. Two equal sizes then
        // compare false both ways, as std::sort demands; a negated test would say true both ways
        // and break it. Entries with equal keys may come out in either order.
        std::sort(filterFiles.begin(), filterFiles.end(),
                  [&](const Category& a, const Category& b) { return up ? key(a) < key(b) : key(b) < key(a); });
    };
    if (sortby == "name") order([](const Category& category) { return category.title; });
    if (sortby == "size") order([](const Category& category) { return category.size; });
}

// The shown entries are copies, so a later change to `categories`, such as a new state, appears
// only after another search or reload.
void CategoryDD::searchFiles(const std::string& text) {
    keywords = text;
    filterFiles.clear();
    for (const auto& category : categories)
        if (ListFilter::matches(category.title, keywords)) filterFiles.push_back(category);
}

void CategoryDD::reloadData(std::vector<Category> cates) {
    categories = std::move(cates);
    searchFiles(keywords);
}

int CategoryDD::numberOfRows(platform::TableView&) { return static_cast<int>(filterFiles.size()); }

std::shared_ptr<platform::View> CategoryDD::viewFor(platform::TableView& tableView, const platform::TableColumn*, int row) {
    // The table may still ask for a row of a longer, earlier list until the owner reloads it. With
    // 3 categories shown, rows 0 to 2 pass.
    if (row < 0 || static_cast<std::size_t>(row) >= filterFiles.size()) return nullptr;
    // A cell of another feature has to derive from CategoryCellView, or the row gets no view.
    const auto cell = std::dynamic_pointer_cast<CategoryCellView>(tableView.makeView(cellViewName));
    if (!cell) return nullptr;
    const auto& category = filterFiles[static_cast<std::size_t>(row)];
    if (const auto image = cell->categoryImage.lock())
        FileIcons::showIn(image, category.realImage, category.image);
    const auto title = cell->categoryTitle.lock();
    const auto size = cell->categorySize.lock();
    const auto description = cell->categoryDescription.lock();
    if (title) title->setStringValue(category.title);
    if (size) size->setStringValue(ByteCount::fileText(category.size));
    if (description) description->setStringValue(category.description);
    if (const auto check = cell->categoryCheck.lock()) check->setState(static_cast<int>(category.state));
    if (size) {
        size->backgroundColor = UIInfo::nsColor("category_size_font");
        UIUtil::setTextAttribute(*size, UIInfo::nsMyUI("category_size_text_font"), platform::TextAlignment::center);
    }
    if (title) UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("category_title_font"));
    if (description)
        UIUtil::setTextAttribute(*description, UIInfo::nsMyUI("category_description_font"), platform::TextAlignment::left,
                                 250);
    return cell;
}

// The table is still asking here, so the owner hears of the row before it is selected. The answer
// is yes for each row, with or without a listener.
bool CategoryDD::shouldSelectRow(platform::TableView&, int row) {
    if (selectCategoryRow) selectCategoryRow(row);
    return true;
}

std::shared_ptr<platform::TableRowView> CategoryDD::rowViewFor(platform::TableView&, int) {
    auto rowView = std::make_shared<CustomHighlineRowView>();
    rowView->setTableSelectColor(UIInfo::nsColor("category_select_font"));
    return rowView;
}

}  // namespace sweepora
