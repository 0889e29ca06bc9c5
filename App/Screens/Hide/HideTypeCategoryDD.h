#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Service/Hide/HideInfos.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TableCellView.h"
#include "Platform/AppKit/TableView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// A new cell of type T with its parts in place.
template <typename T>
std::shared_ptr<T> builtCell() {
    auto cell = std::make_shared<T>();
    cell->build();
    return cell;
}

// The screen that owns the type list: it keeps the selected row.
class HideTypeListOwner {
public:
    virtual ~HideTypeListOwner() = default;
    int currentCategoryIndex = 0;
};

// A row of the type list: the type's icon, its name and its number of entries.
class HideTypeCellView : public platform::TableCellView {
public:
    HideTypeCellView();
    // Puts the parts in; a view can hold subviews only once it is owned.
    void build();
    std::shared_ptr<platform::View> selectBar;
    std::shared_ptr<platform::ImageView> iconView;
    std::shared_ptr<platform::TextField> titleTextField;
    std::shared_ptr<platform::TextField> sizeTextField;
    void fill(const HideTypeInfo& group, bool selected);
    void layout() override;
};

// The type list of the hidden items page (File, Music, Video). The rows are a keyword-filtered copy
// of the groups handed in; the groups themselves are never changed.
class HideTypeCategoryDD : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    HideTypeCategoryDD(std::vector<HideTypeInfoRef> categories, std::string cellName, HideTypeListOwner* selectRow);

    std::function<void(int row)> categoryClickEvent;
    const std::vector<HideTypeInfoRef>& rows() const { return filterCategories_; }

    // Stores the groups and applies the current keyword again; the owner reloads the table.
    void reloadCategory(std::vector<HideTypeInfoRef> categories);
    // Rows of the groups that hold an entry whose title contains `keyword` (any case); all for "".
    void searchCategory(const std::string& keyword);

    int numberOfRows(platform::TableView&) override { return static_cast<int>(filterCategories_.size()); }
    double heightOfRow(platform::TableView&, int) override { return 48; }
    std::shared_ptr<platform::View> viewFor(platform::TableView& table, const platform::TableColumn*, int row) override;
    std::shared_ptr<platform::TableRowView> rowViewFor(platform::TableView&, int) override;
    bool shouldSelectRow(platform::TableView& table, int row) override;

private:
    std::vector<HideTypeInfoRef> categories_;
    std::vector<HideTypeInfoRef> filterCategories_;
    std::string keyword_;
    std::string cellName_;
    HideTypeListOwner* owner_;
    bool registered_ = false;
};

// Whether `title` contains `keyword`, ignoring case (ASCII letters); "" matches everything.
bool titleMatches(const std::string& title, const std::string& keyword);

}  // namespace sweepora
