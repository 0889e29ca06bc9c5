#include "App/Screens/Hide/HideDetailDetailDD.h"

#include <algorithm>

#include "App/Screens/Hide/HideDetailOutlineViewCell.h"
#include "App/Screens/Hide/HideTypeCategoryDD.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "App/Screens/Lists/ListFilter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Layer.h"

namespace sweepora {

HideDetailDetailDD::HideDetailDetailDD(std::vector<HideInfoRef> entries) : files(std::move(entries)) {}

void HideDetailDetailDD::reloadData(std::vector<HideInfoRef> entries) {
    files = std::move(entries);
    searchFiles(keywords);
}

void HideDetailDetailDD::searchFiles(const std::string& keyword) {
    keywords = keyword;
    filterFiles.clear();
    for (const auto& file : files)
        if (ListFilter::matches(file->title, keyword)) filterFiles.push_back(file);
}

void HideDetailDetailDD::sort(const std::string& sortDirection, const std::string& sortby) {
    if (sortby != "name") return;
    const bool ascending = ListFilter::ascending(sortDirection);
    std::stable_sort(filterFiles.begin(), filterFiles.end(), [ascending](const HideInfoRef& a, const HideInfoRef& b) {
        return ascending ? a->title < b->title : b->title < a->title;
    });
}

int HideDetailDetailDD::numberOfChildren(platform::OutlineView&, const platform::OutlineItem& item) {
    return item ? 0 : static_cast<int>(filterFiles.size());
}

platform::OutlineItem HideDetailDetailDD::child(platform::OutlineView&, int index, const platform::OutlineItem&) {
    return index >= 0 && static_cast<std::size_t>(index) < filterFiles.size() ? filterFiles[static_cast<std::size_t>(index)]
                                                                               : nullptr;
}

std::shared_ptr<platform::TableRowView> HideDetailDetailDD::rowViewFor(platform::OutlineView&, const platform::OutlineItem&) {
    return std::make_shared<CustomOutlineRowView>();
}

std::shared_ptr<HideDetailOutlineViewCell> HideDetailDetailDD::filledCell(platform::OutlineView& outline,
                                                                          const platform::OutlineItem& item) {
    const auto entry = std::static_pointer_cast<HideInfo>(item);
    if (!entry) return nullptr;
    if (!registered_) {
        outline.registerViewFactory(cellName, [] { return builtCell<HideDetailOutlineViewCell>(); });
        registered_ = true;
    }
    auto cell = std::dynamic_pointer_cast<HideDetailOutlineViewCell>(outline.makeView(cellName));
    if (!cell) return nullptr;
    cell->checkBtn->setState(entry->state);
    cell->titleTextField->setStringValue(entry->title);
    UIUtil::setTextAttribute(*cell->titleTextField, UIInfo::nsMyUI("detail_detail_title_font"), platform::TextAlignment::left);
    cell->titleTextField->show(entry);
    cell->hideOrShowAction = updateHideInfoStatus;
    cell->checkAction = updateCheckStatus;
    cell->watchPathBtn->setState(entry->showOrHide ? 1 : 0);
    cell->hideInfo = entry;
    return cell;
}

std::shared_ptr<platform::View> HideDetailDetailDD::viewFor(platform::OutlineView& outline, const platform::TableColumn*,
                                                            const platform::OutlineItem& item) {
    const auto cell = filledCell(outline, item);
    if (!cell) return nullptr;
    if (!cell->bgView) {
        const auto frame = cell->frame();
        cell->bgView = std::make_shared<OutlineBgView>(
            platform::Rect{frame.minX() + 3, 0, std::max(0.0, frame.width() - 20), std::max(0.0, frame.height() - 8)});
        cell->bgView->setWantsLayer(true);
        cell->bgView->layer()->setBackgroundColor(platform::Color::clear());
        cell->backgroundView->addSubview(cell->bgView, platform::View::Ordering::below, nullptr);
    }
    // A ticked row on the select gradient, any other on the unselect one, as the detail lists draw them.
    auto face = cell->hideInfo->state == 1 ? DetailDetailDD::getSelectLayer(cell->bgView->bounds())
                                           : DetailDetailDD::getUnSelectLayer(cell->bgView->bounds());
    face->setMasksToBounds(true);
    face->setCornerRadius(6);
    cell->bgView->setWantsLayer(true);
    cell->bgView->setLayer(face);
    return cell;
}

}  // namespace sweepora
