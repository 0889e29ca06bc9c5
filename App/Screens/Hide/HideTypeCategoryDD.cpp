/*
 * Shows the hidden items' types as a selectable list that a keyword can narrow. `nCategories`
 * holds the groups as handed in and `nFilterCategories` the visible rows; both point to the same
 * group objects, so a row reads a group's current state and count. Row numbers refer to the
 * filtered list, so the table must be reloaded after each change of groups or keyword.
 */
#include "App/Screens/Hide/HideTypeCategoryDD.h"

#include <algorithm>

#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Lists/ListFilter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

namespace {

// `file` leaves the switch and shares the return below it, so a value outside the enum also gets
// the file icon.
const char* iconName(HideType type) {
    switch (type) {
    case HideType::music: return "Hide_Music";
    case HideType::video: return "Hide_Video";
    case HideType::file: break;
    }
    return "Hide_File";
}

// Gives a key for the language lookup, not text to display; the cell translates it.
const char* titleKey(HideType type) {
    switch (type) {
    case HideType::music: return "Music";
    case HideType::video: return "Video";
    case HideType::file: break;
    }
    return "File";
}

}  // namespace

// The base is initialised before the members, so it takes its copy of `selectRow` before `owner_`
// moves from it. The base's own list stays empty, as the rows come from `nFilterCategories`.
HideTypeCategoryDD::HideTypeCategoryDD(std::vector<HideTypeInfoRef> categories, std::string cellName,
                                       std::weak_ptr<DetailCategoryDDProtocol> selectRow)
    : DetailCategoryDD({}, std::move(cellName), selectRow), nCategories(std::move(categories)), owner_(std::move(selectRow)) {}

void HideTypeCategoryDD::reloadCategory(std::vector<HideTypeInfoRef> categories) {
    nCategories = std::move(categories);
    searchCategory(keyword);
}

void HideTypeCategoryDD::searchCategory(const std::string& word) {
    keyword = word;
    nFilterCategories.clear();
    for (const auto& group : nCategories) {
        // Example: File holds "report.pdf" and Music "song.mp3". The keyword "REP" leaves only the
        // File row, and "" brings back both. A group without entries has no hit, so it shows only
        // while the keyword is empty.
        const bool hit = std::any_of(group->hideInfo.begin(), group->hideInfo.end(),
                                     [&](const auto& info) { return ListFilter::matches(info->title, keyword); });
        if (keyword.empty() || hit) nFilterCategories.push_back(group);
    }
}

std::shared_ptr<platform::View> HideTypeCategoryDD::viewFor(platform::TableView& table, const platform::TableColumn*,
                                                            int row) {
    // The negative test has to come first: cast to an unsigned size, -1 would become a huge
    // number.
    if (row < 0 || static_cast<std::size_t>(row) >= nFilterCategories.size()) return nullptr;
    const auto cell = std::dynamic_pointer_cast<DetailCategoryCellView>(table.makeView(cellName));
    if (!cell) return nullptr;
    if (const auto box = cell->stateBtn.lock()) {
        box->setState(nFilterCategories[static_cast<std::size_t>(row)]->status);
        std::weak_ptr<platform::TableView> weak = table.sharedAs<platform::TableView>();
        // Cells are reused for other rows, so the row is looked up at the click instead of being
        // stored. The table is held weakly, because the table owns the cell that owns this box,
        // and a strong reference would keep all three alive.
        box->action = [this, weak](platform::Control& sender) {
            const auto owner = weak.lock();
            auto* check = dynamic_cast<CheckBtn*>(&sender);
            if (owner && check && checkClickEvent) checkClickEvent(*check, owner->rowForView(sender));
        };
    }
    // Without an owner, row 0 counts as the selected one.
    const auto owner = owner_.lock();
    updateCellView((owner ? owner->currentCategoryIndex() : 0) == row, *cell, row);
    return cell;
}

void HideTypeCategoryDD::updateCellView(bool isSelect, DetailCategoryCellView& cell, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= nFilterCategories.size()) return;
    const auto& group = *nFilterCategories[static_cast<std::size_t>(row)];
    if (const auto bar = cell.leftSelectView.lock()) {
        bar->setWantsLayer(true);
        bar->layer()->setBackgroundColor(isSelect ? UIInfo::nsColor("detail_category_select_leftselectview_color")
                                                  : platform::Color::clear());
    }
    // Selected icons carry a "c" in front: Music uses "cHide_Music" when selected and "Hide_Music"
    // otherwise.
    if (const auto icon = cell.imageViews.lock())
        icon->setImage(platform::Image::named(std::string(isSelect ? "c" : "") + iconName(group.type)));
    if (const auto title = cell.titleTextField.lock()) {
        title->setStringValue(hidetext::local(titleKey(group.type)));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI(isSelect ? "detail_category_title_font" : "detail_category_title_unselect_font"),
                                 platform::TextAlignment::left);
    }
    if (const auto count = cell.sizeTextField.lock()) {
        // Counts the whole group, not the hits: with 12 entries of which 2 match the keyword, the
        // row still shows 12.
        count->setStringValue(std::to_string(group.hideInfo.size()));
        UIUtil::setTextAttribute(*count, UIInfo::nsMyUI(isSelect ? "detail_category_size_select_font" : "detail_category_size_font"),
                                 platform::TextAlignment::right);
    }
}

}  // namespace sweepora
