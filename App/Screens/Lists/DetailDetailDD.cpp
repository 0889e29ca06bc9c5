#include "App/Screens/Lists/DetailDetailDD.h"

#include <algorithm>

#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/ListFilter.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

DetailInfo* nodeOf(const platform::OutlineItem& item) { return static_cast<DetailInfo*>(item.get()); }

constexpr double cellWidth = DetailDetailCellView::width;
constexpr double cellHeight = DetailDetailCellView::height;

}  // namespace

DetailDetailCellView::DetailDetailCellView(platform::Rect frame) : TableCellView(frame) {}

void DetailDetailCellView::build() {
    auto background = std::make_shared<OutlineBgView>(platform::Rect{3, 0, cellWidth - 20, cellHeight - 8});
    auto box = CheckBtn::box({6, 11, 18, 18});
    auto title = makeTitle({30, 10, 250, 20});
    title->isEditable = false;
    title->isSelectable = false;
    title->isBezeled = false;
    title->drawsBackground = false;
    title->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    // The size is right-aligned in all the room between the name and the button, so that a text
    // longer than a size (a reason given in its place) still fits.
    auto size = platform::TextField::label("");
    size->setFrame({286, 10, 194, 20});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{background, box, title, size})
        addSubview(view);
    // An indented row is narrower by its indentation: the name gives up the room, the columns keep
    // to the right edge under those of the rows above.
    background->autoresizingMask = title->autoresizingMask = platform::viewWidthSizable;
    size->autoresizingMask = platform::viewMinXMargin;
    if (revealsItsFile()) {
        auto reveal = makeRevealButton({492, 8, 24, 24});
        reveal->setBordered(false);
        reveal->setImage(platform::Image::named("SearchPath"));
        reveal->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
        reveal->autoresizingMask = platform::viewMinXMargin;
        addSubview(reveal);
        watchPathBtn = reveal;
    }
    bgView = background;
    checkBtn = box;
    titleTextField = title;
    sizeTextField = size;
    addControls();
}

std::shared_ptr<platform::TextField> DetailDetailCellView::makeTitle(platform::Rect frame) const {
    return std::make_shared<DetailTitleTextField>(frame);
}

std::shared_ptr<DetailOpenFileBtnView> DetailDetailCellView::makeRevealButton(platform::Rect frame) const {
    return std::make_shared<DetailOpenFileBtnView>(frame);
}

void DetailDetailCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<DetailDetailCellView>(table, identifier);
}

std::shared_ptr<platform::TextField> DuplicateDetailCellView::makeTitle(platform::Rect frame) const {
    return std::make_shared<DuplicateTextField>(frame);
}

void DuplicateDetailCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    registerCells<DuplicateDetailCellView>(table, identifier);
}

DetailDetailDD::DetailDetailDD(std::vector<DetailInfoPtr> list, std::string cell)
    : details(std::move(list)), cellName(std::move(cell)) {}

void DetailDetailDD::reloadDetails(std::vector<DetailInfoPtr> list) {
    details = std::move(list);
    filterDetails_ = ListFilter::shown(details, keyword, sortDirection, sortBy);
}

void DetailDetailDD::filterDetails(const std::string& word) {
    keyword = word;
    filterDetails_.clear();
    for (const auto& item : details)
        if (ListFilter::matches(item->title, keyword)) filterDetails_.push_back(item);
}

void DetailDetailDD::sortData(const std::string& direction, const std::string& by) {
    sortDirection = direction;
    sortBy = by;
    filterDetails_ = ListFilter::shown(details, keyword, sortDirection, sortBy);
}

int DetailDetailDD::numberOfChildren(platform::OutlineView&, const platform::OutlineItem& item) {
    return static_cast<int>(item ? nodeOf(item)->children.size() : filterDetails_.size());
}

platform::OutlineItem DetailDetailDD::child(platform::OutlineView&, int index, const platform::OutlineItem& item) {
    const auto& list = item ? nodeOf(item)->children : filterDetails_;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

bool DetailDetailDD::isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item) {
    return item && (!nodeOf(item)->children.empty() || unread(*nodeOf(item)));
}

bool DetailDetailDD::unread(const DetailInfo& node) const {
    if (!contentsReader || node.kind != DetailKind::Folder || !node.children.empty()) return false;
    const auto found = asked_->find(&node);
    if (found != asked_->end() && found->second.lock().get() == &node) return false;
    // Only a top-level folder: the rows below one hold its items, never theirs.
    return std::any_of(details.begin(), details.end(), [&](const DetailInfoPtr& top) { return top.get() == &node; });
}

void DetailDetailDD::itemDidExpand(platform::OutlineView& outlineView, const platform::OutlineItem& item) {
    const auto* node = nodeOf(item);
    if (!node || !unread(*node)) return;
    std::erase_if(*asked_, [](const auto& entry) { return entry.second.expired(); });
    const auto folder = std::static_pointer_cast<DetailInfo>(item);
    (*asked_)[node] = folder;
    std::weak_ptr<Asked> list = asked_;
    std::weak_ptr<DetailInfo> shown = folder;
    std::weak_ptr<platform::OutlineView> outline = outlineView.sharedAs<platform::OutlineView>();
    platform::DispatchQueue::global().async([this, list, shown, outline, reader = contentsReader, path = node->url.path()] {
        auto items = reader(path);
        platform::DispatchQueue::main().async([this, list, shown, outline, items = std::move(items)]() mutable {
            // The list alive means this data source is (it owns the list, on this thread).
            const auto asked = list.lock();
            const auto node = shown.lock();
            if (!asked || !node || !node->children.empty()) return;
            if (!ticksEnabled) {
                asked->erase(node.get());
                return;
            }
            for (const auto& child : items) child->state = node->state;
            node->children = std::move(items);
            if (const auto view = outline.lock()) view->reloadItem(node, true);
        });
    });
}

std::shared_ptr<platform::View> DetailDetailDD::viewFor(platform::OutlineView& outlineView, const platform::TableColumn*,
                                                        const platform::OutlineItem& item) {
    auto* node = nodeOf(item);
    const auto cell = node ? std::dynamic_pointer_cast<DetailDetailCellView>(outlineView.makeView(cellName)) : nullptr;
    if (!cell) return nullptr;
    cell->path = node->url.path();
    cell->setWantsLayer(true);
    if (const auto layer = cell->layer()) {
        layer->setBackgroundColor(platform::Color::clear());
        layer->setMasksToBounds(true);
        layer->setCornerRadius(6);
    }
    if (cell->bgView) {
        cell->bgView->setWantsLayer(true);
        auto face = node->state == 1 ? getSelectLayer(cell->bgView->bounds()) : getUnSelectLayer(cell->bgView->bounds());
        face->setCornerRadius(6);
        face->setMasksToBounds(true);
        cell->bgView->setLayer(face);
    }
    if (const auto box = cell->checkBtn.lock()) bindBox(*box, outlineView, item);
    if (const auto title = cell->titleTextField.lock()) {
        title->setStringValue(rowTitle(*node));
        setTitleFile(*title, cell->path, outlineView.levelForItem(item));
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("detail_detail_title_font"), platform::TextAlignment::left);
    }
    if (const auto size = cell->sizeTextField.lock()) {
        size->setStringValue(ByteCount::fileText(node->size));
        UIUtil::setTextAttribute(*size, UIInfo::nsMyUI("detail_detail_size_font"), platform::TextAlignment::right);
    }
    if (const auto reveal = cell->watchPathBtn.lock()) reveal->path = cell->path;
    return cell;
}

void DetailDetailDD::bindBox(CheckBtn& box, platform::OutlineView& outlineView, const platform::OutlineItem& item) {
    box.setState(static_cast<int>(nodeOf(item)->state));
    box.setEnabled(ticksEnabled);
    std::weak_ptr<platform::OutlineView> outline = outlineView.sharedAs<platform::OutlineView>();
    box.action = [this, outline, item](platform::Control& sender) {
        const auto owner = outline.lock();
        auto* check = dynamic_cast<CheckBtn*>(&sender);
        if (!owner || !check || !checkClickEvent) return;
        checkClickEvent(*check, *nodeOf(item), nodeOf(owner->parentForItem(item)));
    };
}

void DetailDetailDD::setTitleFile(platform::TextField& title, const std::string& path, int) const {
    if (auto* field = dynamic_cast<DetailTitleTextField*>(&title)) field->path = path;
}

void DuplicateDetailDetailDD::setTitleFile(platform::TextField& title, const std::string& path, int level) const {
    if (auto* field = dynamic_cast<DuplicateTextField*>(&title)) {
        field->path = path;
        field->level = level;
    }
}

std::shared_ptr<platform::TableRowView> DetailDetailDD::rowViewFor(platform::OutlineView&, const platform::OutlineItem&) {
    return std::make_shared<CustomOutlineRowView>();
}

std::shared_ptr<platform::GradientLayer> DetailDetailDD::getSelectLayer(const platform::Rect& frame) {
    return UIUtil::getLayer(frame, UIInfo::nsGradualColor("detail_detail_select_row_gradual"), {0, 0.5, 1}, {0, 0}, {1, 0});
}

std::shared_ptr<platform::GradientLayer> DetailDetailDD::getUnSelectLayer(const platform::Rect& frame) {
    return UIUtil::getLayer(frame, UIInfo::nsGradualColor("detail_detail_unselect_row_gradual"), {0, 0.5, 1}, {0, 0}, {1, 0});
}

}  // namespace sweepora
