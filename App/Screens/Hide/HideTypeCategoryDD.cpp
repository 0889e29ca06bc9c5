#include "App/Screens/Hide/HideTypeCategoryDD.h"

#include <algorithm>

#include "App/Screens/Hide/HideText.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Image.h"

namespace sweepora {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

const char* iconName(HideType type) {
    switch (type) {
    case HideType::music: return "Hide_Music";
    case HideType::video: return "Hide_Video";
    case HideType::file: break;
    }
    return "Hide_File";
}

const char* titleKey(HideType type) {
    switch (type) {
    case HideType::music: return "Music";
    case HideType::video: return "Video";
    case HideType::file: break;
    }
    return "File";
}

}  // namespace

bool titleMatches(const std::string& title, const std::string& keyword) {
    return keyword.empty() || lower(title).find(lower(keyword)) != std::string::npos;
}

HideTypeCellView::HideTypeCellView()
    : selectBar(platform::View::make()), iconView(platform::ImageView::make()),
      titleTextField(platform::TextField::label("")), sizeTextField(platform::TextField::label("")) {
    selectBar->setWantsLayer(true);
}

void HideTypeCellView::build() {
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{selectBar, iconView, titleTextField, sizeTextField})
        addSubview(view);
}

void HideTypeCellView::fill(const HideTypeInfo& group, bool selected) {
    selectBar->layer()->setBackgroundColor(selected ? UIInfo::nsColor("detail_category_select_leftselectview_color")
                                                    : platform::Color::clear());
    iconView->setImage(platform::Image::named(std::string(selected ? "c" : "") + iconName(group.type)));
    titleTextField->setStringValue(hidetext::local(titleKey(group.type)));
    sizeTextField->setStringValue(std::to_string(group.hideInfo.size()));
    UIUtil::setTextAttribute(*titleTextField,
                             UIInfo::nsMyUI(selected ? "detail_category_title_font" : "detail_category_title_unselect_font"),
                             platform::TextAlignment::left);
    UIUtil::setTextAttribute(*sizeTextField,
                             UIInfo::nsMyUI(selected ? "detail_category_size_select_font" : "detail_category_size_font"),
                             platform::TextAlignment::right);
}

void HideTypeCellView::layout() {
    const auto size = bounds().size;
    selectBar->setFrame({0, 0, 4, size.height});
    iconView->setFrame({18, (size.height - 24) / 2, 24, 24});
    titleTextField->setFrame({52, (size.height - 20) / 2, size.width - 52 - 56, 20});
    sizeTextField->setFrame({size.width - 52, (size.height - 20) / 2, 40, 20});
}

HideTypeCategoryDD::HideTypeCategoryDD(std::vector<HideTypeInfoRef> categories, std::string cellName,
                                       HideTypeListOwner* selectRow)
    : categories_(std::move(categories)), cellName_(std::move(cellName)), owner_(selectRow) {}

void HideTypeCategoryDD::reloadCategory(std::vector<HideTypeInfoRef> categories) {
    categories_ = std::move(categories);
    searchCategory(keyword_);
}

void HideTypeCategoryDD::searchCategory(const std::string& keyword) {
    keyword_ = keyword;
    filterCategories_.clear();
    for (const auto& group : categories_) {
        const bool hit = keyword.empty() || std::any_of(group->hideInfo.begin(), group->hideInfo.end(), [&](const auto& info) {
                             return titleMatches(info->title, keyword);
                         });
        if (hit) filterCategories_.push_back(group);
    }
}

std::shared_ptr<platform::View> HideTypeCategoryDD::viewFor(platform::TableView& table, const platform::TableColumn*,
                                                            int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= filterCategories_.size()) return nullptr;
    if (!registered_) {
        table.registerViewFactory(cellName_, [] { return builtCell<HideTypeCellView>(); });
        registered_ = true;
    }
    auto cell = std::dynamic_pointer_cast<HideTypeCellView>(table.makeView(cellName_));
    const int current = owner_ ? owner_->currentCategoryIndex : 0;
    if (cell) cell->fill(*filterCategories_[static_cast<std::size_t>(row)], row == current);
    return cell;
}

std::shared_ptr<platform::TableRowView> HideTypeCategoryDD::rowViewFor(platform::TableView&, int) {
    auto row = std::make_shared<CustomHighlineRowView>();
    row->setTableSelectColor(UIInfo::nsColor("detail_category_select_color"));
    return row;
}

bool HideTypeCategoryDD::shouldSelectRow(platform::TableView& table, int row) {
    const auto restyle = [&](int at, bool selected) {
        if (at < 0 || static_cast<std::size_t>(at) >= filterCategories_.size()) return;
        if (auto cell = std::dynamic_pointer_cast<HideTypeCellView>(table.viewAt(0, at)))
            cell->fill(*filterCategories_[static_cast<std::size_t>(at)], selected);
    };
    restyle(row, true);
    const int previous = owner_ ? owner_->currentCategoryIndex : 0;
    if (previous != row) restyle(previous, false);
    if (owner_) owner_->currentCategoryIndex = row;
    if (categoryClickEvent) categoryClickEvent(row);
    return true;
}

}  // namespace sweepora
