#include "App/Alternate/Uninstaller/Lists/VelmoraPrivacyLists.h"

#include "App/Alternate/Results/Lists/RowText.h"
#include "App/Model/SettingInfo.h"
#include "App/Screens/Privacy/Flow/PrivacyClean.h"
#include "App/Screens/Privacy/PrivacyCells.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/OutlineView.h"

namespace sweepora {

namespace {

std::string translated(const std::string& key) {
    return SwitchLanguageService::getLocalString(SettingInfo::valueOf(key));
}

}  // namespace

PrivacyOpening::Target VelmoraPrivacyTextField::target() const {
    return path ? PrivacyOpening::of(*path) : PrivacyOpening::Target{};
}

void VelmoraPrivacyTextField::viewDidMoveToWindow() {
    platform::TextField::viewDidMoveToWindow();
    Pointer::trackBounds(*this);
}

void VelmoraPrivacyTextField::mouseEntered(const platform::Event& event) {
    platform::TextField::mouseEntered(event);
    if (target().kind != PrivacyOpening::Target::Kind::none) Pointer::showHand();
}

void VelmoraPrivacyTextField::mouseExited(const platform::Event& event) {
    platform::TextField::mouseExited(event);
    Pointer::showArrow();
}

void VelmoraPrivacyTextField::mouseDown(const platform::Event& event) {
    platform::TextField::mouseDown(event);
    PrivacyWatchPathBtn::act(target());
}

void VelmoraPrivacyDetailDetailCellView::build(double width) {
    auto background = platform::View::make({0, 2, width, VelmoraDetailDetailCellView::height - 4});
    auto box = CheckBtn::box({8, 14, 18, 18});
    auto title = std::make_shared<VelmoraPrivacyTextField>(platform::Rect{34, 14, width - 160, 18});
    title->isEditable = false;
    title->isSelectable = false;
    title->isBezeled = false;
    title->drawsBackground = false;
    title->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    auto size = platform::TextField::label("");
    size->setFrame({width - 110, 14, 100, 18});
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{background, box, title, size})
        addSubview(view);
    background->autoresizingMask = title->autoresizingMask = platform::viewWidthSizable;
    size->autoresizingMask = platform::viewMinXMargin;
    backgroundView = background;
    checkBtn = box;
    titleTextField = title;
    sizeTextField = size;
}

void VelmoraPrivacyDetailDetailCellView::registerIn(platform::TableView& table, const std::string& identifier,
                                                    double width) {
    table.registerViewFactory(identifier, [identifier, width] {
        auto cell = std::make_shared<VelmoraPrivacyDetailDetailCellView>(
            platform::Rect{0, 0, width, VelmoraDetailDetailCellView::height});
        cell->identifier = identifier;
        cell->build(width);
        return cell;
    });
}

void VelmoraPrivacyDetailCategoryDD::updateCellView(bool, DetailCategoryCellView& cell, int row) {
    const auto* browser = shownAt(row);
    if (!browser) return;
    if (const auto icon = cell.imageViews.lock()) icon->setImage(platform::Image::named(browser->image));
    RowText::setTitleAndSize(cell, translated(browser->title), "detail_category_title_unselect_font", browser->size,
                             "detail_category_size_font");
}

std::shared_ptr<platform::View> VelmoraPrivacyDetailDetailDD::viewFor(platform::OutlineView& outlineView,
                                                                      const platform::TableColumn*,
                                                                      const platform::OutlineItem& item) {
    const auto* node = static_cast<const DetailInfo*>(item.get());
    const auto cell =
        node ? std::dynamic_pointer_cast<VelmoraPrivacyDetailDetailCellView>(outlineView.makeView(cellName)) : nullptr;
    if (!cell) return nullptr;
    if (const auto box = cell->checkBtn.lock()) bindBox(*box, outlineView, item);
    if (const auto title = cell->titleTextField.lock()) {
        // Trace kinds are settings keys; a record's title is what the browser stored.
        const bool kindRow = outlineView.levelForItem(item) <= 0;
        const bool opens = node->kind == DetailKind::PrivacyHistory || node->kind == DetailKind::PrivacySearch ||
                           node->kind == DetailKind::PrivacyDownloadFile;
        title->path = opens ? std::optional(node->url) : std::nullopt;
        RowText::set(*title, kindRow ? translated(node->title) : node->title, "detail_detail_title_font",
                     platform::TextAlignment::left);
    }
    if (const auto size = cell->sizeTextField.lock()) {
        if (const auto notice = PrivacyClean::kindNotice(std::static_pointer_cast<DetailInfo>(item)))
            RowText::setSize(*size, SwitchLanguageService::getLocalString(*notice), "detail_detail_size_font",
                             {cell->titleTextField.lock().get()});
        else
            RowText::setSize(*size, node->size, "detail_detail_size_font", {cell->titleTextField.lock().get()});
    }
    return cell;
}

}  // namespace sweepora
