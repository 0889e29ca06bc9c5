/*
 * Builds the rows of the duplicate and large-and-old outlines and fills them with a node's data.
 * registerIn leaves a factory with the table, which makes a row and calls build once to lay out
 * its subviews. viewFor later asks the outline for a row under cellName and writes the node into
 * it. The row reaches its subviews through weak references, so each one is locked before use.
 */
#include "App/Alternate/Results/Lists/VelmoraDuplicateDetailDetailDD.h"

#include "App/Alternate/Results/Lists/RowText.h"
#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Layer.h"

namespace sweepora {

// The right-hand parts are measured back from `end`, the left ones from 0. At width 500, end is
// 484: the name spans 34 to 282, the size 286 to 352, the date 356 to 442, and the two buttons 444
// to 484. The width must exceed 252, or the name and location get no positive width.
void VelmoraDuplicateDetailDetailCellView::build(double width) {
    auto background = platform::View::make({0, 2, width, height - 4});
    auto box = CheckBtn::box({8, 13, 18, 18});
    const double end = width - VelmoraDetailDetailCellView::rightMargin;
    auto title = platform::TextField::label("");
    title->setFrame({34, 22, end - 236, 18});
    title->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    auto where = platform::TextField::label("");
    where->setFrame({34, 4, end - 236, 16});
    // A location wider than its line ends in an ellipsis, as on the other rows, not cut mid-letter.
    where->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    auto size = platform::TextField::label("");
    size->setFrame({end - 198, 13, 66, 18});
    auto date = platform::TextField::label("");
    date->setFrame({end - 128, 13, 86, 18});
    auto open = std::make_shared<DetailOpenFileBtnView>(platform::Rect{end - 40, 11, 20, 20});
    auto watch = std::make_shared<DetailWatchBtnView>(platform::Rect{end - 20, 11, 20, 20});
    // The casts give both buttons one common type, which the braced list needs.
    for (const auto& button :
         {std::static_pointer_cast<platform::Button>(open), std::static_pointer_cast<platform::Button>(watch)}) {
        button->setBordered(false);
        button->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
    }
    // The background goes in first so that the others lie over it. The row must hold these views,
    // because the members set below are weak.
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{background, box, title, where, size, date, open, watch})
        addSubview(view);
    // A wider outline widens the name and the location; the rest keeps to the right edge.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{background, title, where})
        view->autoresizingMask = platform::viewWidthSizable;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{size, date, open, watch})
        view->autoresizingMask = platform::viewMinXMargin;
    backgroundView = background;
    checkBtn = box;
    titleTextField = title;
    pathTextField = where;
    sizeTextField = size;
    dateTextField = date;
    openBtn = open;
    watchBtn = watch;
}

void VelmoraDuplicateDetailDetailCellView::registerIn(platform::TableView& table, const std::string& identifier,
                                                      double width) {
    // Name and width are captured by value: the factory runs after registerIn has returned.
    table.registerViewFactory(identifier, [identifier, width] {
        auto cell = std::make_shared<VelmoraDuplicateDetailDetailCellView>(platform::Rect{0, 0, width, height});
        cell->identifier = identifier;
        cell->build(width);
        return cell;
    });
}

std::shared_ptr<platform::View> VelmoraDuplicateDetailDetailDD::viewFor(platform::OutlineView& outlineView,
                                                                        const platform::TableColumn*,
                                                                        const platform::OutlineItem& item) {
    auto* node = static_cast<DetailInfo*>(item.get());
    // A null item, or a row of another type under this name, gives no view instead of a wrongly
    // cast one.
    const auto cell =
        node ? std::dynamic_pointer_cast<VelmoraDuplicateDetailDetailCellView>(outlineView.makeView(cellName)) : nullptr;
    if (!cell) return nullptr;
    // The row and its buttons keep the full path; just the visible line is shortened.
    cell->path = node->url.path();
    if (const auto box = cell->checkBtn.lock()) bindBox(*box, outlineView, item);
    if (const auto title = cell->titleTextField.lock())
        RowText::set(*title, node->title, "duplicate_detail_detail_title_font", platform::TextAlignment::left);
    if (const auto where = cell->pathTextField.lock())
        RowText::set(*where, TextCut::shortened(cell->path, 60), "duplicate_detail_detail_size_font",
                     platform::TextAlignment::left);
    // The two raw pointers come from temporaries that last until this statement ends, so they hold
    // for the call alone.
    if (const auto size = cell->sizeTextField.lock())
        RowText::setSize(*size, node->size, "detail_detail_size_font",
                         {cell->titleTextField.lock().get(), cell->pathTextField.lock().get()});
    if (const auto date = cell->dateTextField.lock()) {
        RowText::set(*date, RowText::date(node->date), "detail_detail_size_font", platform::TextAlignment::right);
        date->backgroundColor = platform::Color::rgba(248.0 / 255, 248.0 / 255, 248.0 / 255);
    }
    // The layer is asked for before it is used. Masking makes the corner radius clip the subviews
    // too.
    cell->setWantsLayer(true);
    cell->layer()->setBackgroundColor(platform::Color::clear());
    cell->layer()->setMasksToBounds(true);
    cell->layer()->setCornerRadius(6);
    // Both buttons get the path on each fill, or a row filled again for another node would act on
    // the earlier file.
    if (const auto open = cell->openBtn.lock()) {
        open->setImage(platform::Image::named("open"));
        open->path = cell->path;
    }
    if (const auto watch = cell->watchBtn.lock()) {
        watch->setImage(platform::Image::named("view"));
        watch->path = cell->path;
    }
    return cell;
}

}  // namespace sweepora
