/*
 * Lists the shown group's pictures as rows of an outline view. The controller builds the outline
 * and registers a cell factory under one name; a reload then gives the data source the group's
 * pictures, and the outline asks viewFor for its rows. A click on a row's box goes back through
 * the data source's callback to the base class, which ticks the picture in the window's model.
 * Thumbnails can arrive after their row is filled, so each cell carries a flag that tells a late
 * image whether it is still wanted.
 */
#include "App/Screens/Clean/Similar/SimilarDetailListStyleViewController.h"

#include "App/Screens/Lists/DetailCategoryDD.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/ByteCount.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/RowViews.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/ScrollView.h"
#include "Platform/AppKit/Scroller.h"
#include "Platform/AppKit/TableColumn.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/DateFormatter.h"

namespace sweepora {

namespace {

// The column starts at this width and the cell's frames are computed from it, so both must share
// it for the resizing masks to start from the same place.
constexpr double rowWidth = 560;
const std::string cellName = "SimilarListCellView";

// Makes a read-only label of the wanted field type. The cell's view tree owns it; the returned
// pointer is for finishing the set-up.
template <typename Field>
std::shared_ptr<Field> text(platform::View& cell, platform::Rect frame) {
    auto field = std::make_shared<Field>(frame);
    field->isEditable = false;
    field->isSelectable = false;
    field->isBezeled = false;
    field->drawsBackground = false;
    field->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    cell.addSubview(field);
    return field;
}

template <typename Button>
std::shared_ptr<Button> button(platform::View& cell, platform::Rect frame, const std::string& image) {
    auto made = std::make_shared<Button>(frame);
    made->setBordered(false);
    made->setImage(platform::Image::named(image));
    made->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
    cell.addSubview(made);
    return made;
}

void styled(platform::TextField& field, const std::string& value, const std::string& key,
            platform::TextAlignment alignment) {
    field.setStringValue(value);
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI(key), alignment);
}

}  // namespace

SimilarListCellView::SimilarListCellView(platform::Rect frame) : TableCellView(frame) {}

// Runs after the constructor, because sharedAs needs a cell that a shared pointer already owns.
void SimilarListCellView::build() {
    auto box = CheckBtn::box({6, 11, 18, 18});
    addSubview(box);
    auto picture = platform::ImageView::make({30, 3, 44, 34});
    picture->imageScaling = platform::ImageScaling::proportionallyUpOrDown;
    addSubview(picture);
    // The list's scroll bar overlays the rows' right edge: the buttons end short of it.
    const double end = rowWidth - platform::Scroller::width - 6;
    // Counted from `end`: the name stops at 82 + end - 320 = end - 238, 4 short of the date, which
    // spans end - 234 to end - 148. The size runs from end - 146 to end - 62, the first button
    // from end - 52 to end - 30, and the second finishes exactly at `end`.
    auto title = text<DetailTitleTextField>(*this, {82, 20, end - 320, 18});
    auto path = text<DetailDetailPathTextField>(*this, {82, 3, end - 320, 16});
    auto date = text<platform::TextField>(*this, {end - 234, 11, 86, 18});
    auto size = text<platform::TextField>(*this, {end - 146, 11, 84, 18});
    auto watch = button<DetailWatchBtnView>(*this, {end - 52, 9, 22, 22}, "Eye");
    auto reveal = button<DetailOpenFileBtnView>(*this, {end - 22, 9, 22, 22}, "file_manager");
    // A wider list widens the name and the path; the date, size and buttons keep to the right edge.
    title->autoresizingMask = path->autoresizingMask = platform::viewWidthSizable;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{date, size, watch, reveal})
        view->autoresizingMask = platform::viewMinXMargin;
    PictureTick::connect(*box, sharedAs<SimilarListCellView>());
    // These members are weak: the subview tree owns the controls, and viewFor locks each one
    // before it fills it.
    checkBtn = box;
    imageViews = picture;
    titleTextField = title;
    pathTextField = path;
    dateTextField = date;
    sizeTextField = size;
    viewBtn = watch;
    openBtn = reveal;
}

void SimilarListCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    // The identifier is captured by value, since the factory runs after registerIn has returned.
    table.registerViewFactory(identifier, [identifier] {
        auto cell = std::make_shared<SimilarListCellView>(platform::Rect{0, 0, rowWidth, 40});
        // AppKit finds views to reuse by their identifier, so it must equal the registered one.
        cell->identifier = identifier;
        cell->build();
        return cell;
    });
}

// Fills one row, or returns null when the item is null or no cell of this type comes back. The
// cell may have shown another picture before, so its texts, paths, box and image are all written
// again.
std::shared_ptr<platform::View> SimilarDetailListDD::viewFor(platform::OutlineView& outlineView,
                                                             const platform::TableColumn*,
                                                             const platform::OutlineItem& item) {
    // This cast is unchecked: the data source must hand out DetailInfo items and nothing else.
    const auto picture = std::static_pointer_cast<DetailInfo>(item);
    const auto cell = picture ? std::dynamic_pointer_cast<SimilarListCellView>(outlineView.makeView(cellName)) : nullptr;
    if (!cell) return nullptr;
    const std::string path = picture->url.path();
    cell->detailSingleClickAction = detailSingleClickAction;
    cell->info = picture;
    cell->row = outlineView.rowForItem(item);
    if (const auto box = cell->checkBtn.lock()) {
        box->setState(static_cast<int>(picture->state));
        // This is the value copied at the last reload; a click is tested again against the
        // controller's own flag in the base class.
        box->setEnabled(ticksEnabled);
    }
    if (const auto shown = cell->imageViews.lock()) {
        // Withdraws interest in the picture the cell showed before. If the cell goes from picture
        // A to picture B, A's flag turns false and its late image is dropped, while B gets a new
        // flag. The old flag must be cleared before it is replaced, or nothing here could reach it
        // any more.
        if (cell->wanted) cell->wanted->store(false);
        cell->wanted = Thumbnails::interest();
        // Weak, so that a load still under way does not keep a discarded row's image view alive.
        std::weak_ptr<platform::ImageView> target = shown;
        const auto cached = cellImageViewShowData
                                ? Thumbnails::request(
                                      path, shown->bounds().size, 2,
                                      [target, wanted = cell->wanted](std::shared_ptr<platform::Image> image) {
                                          const auto view = target.lock();
                                          // Both tests are needed: the view may be gone, or it may
                                          // live on and show another picture by now.
                                          if (view && wanted->load())
                                              view->setImage(image ? image : platform::Image::named("File"));
                                      },
                                      cell->wanted)
                                : nullptr;
        // Also clears the image of the cell's earlier picture: a cached thumbnail shows at once,
        // "Picture" stands in while one loads, and "File" is used when thumbnails are off.
        shown->setImage(cached ? cached : platform::Image::named(cellImageViewShowData ? "Picture" : "File"));
    }
    if (const auto title = cell->titleTextField.lock()) {
        title->path = path;
        styled(*title, picture->title, "detail_detail_title_font", platform::TextAlignment::left);
    }
    if (const auto where = cell->pathTextField.lock()) {
        where->path = path;
        // Only the text is shortened; the field's own `path` stays whole for the click.
        styled(*where, TextCut::shortened(path, 40), "detail_detail_description_font", platform::TextAlignment::left);
    }
    if (const auto size = cell->sizeTextField.lock())
        styled(*size, ByteCount::fileText(picture->size), "detail_detail_size_font", platform::TextAlignment::right);
    if (const auto date = cell->dateTextField.lock())
        // A picture whose date could not be read says none rather than the first day of year 1.
        styled(*date,
               picture->date == distantPast() ? std::string()
                                              : platform::DateFormatter::withFormat("yyyy/MM/dd").string(picture->date),
               "detail_detail_date_font", platform::TextAlignment::right);
    if (const auto watch = cell->viewBtn.lock()) watch->path = path;
    if (const auto reveal = cell->openBtn.lock()) reveal->path = path;
    return cell;
}

// Builds the views without a data source; reloadDetailOutlineView attaches that, so the list has
// no rows until then.
void SimilarDetailListStyleViewController::loadView() {
    auto page = platform::View::make({0, 0, 580, 356});
    auto scroll = platform::ScrollView::make(page->bounds());
    scroll->autoresizingMask = platform::viewWidthSizable | platform::viewHeightSizable;
    auto outline = std::make_shared<OutlineView>(page->bounds());
    outline->addTableColumn(platform::TableColumn::make("picture", rowWidth));
    outline->intercellSpacing = {0, 0};
    SimilarListCellView::registerIn(*outline, cellName);
    scroll->setDocumentView(outline);
    scroll->setHasVerticalScroller(true);
    page->addSubview(scroll);
    detailOutlineView = outline;
    detailScrollView = scroll;
    // Qualified because this class's own setView(), which applies the theme, hides the inherited
    // one.
    platform::ViewController::setView(page);
}

// A group chosen before the view was loaded found no outline to fill, so the rows are loaded here.
void SimilarDetailListStyleViewController::viewWillAppear() {
    SimilarDetailStyleViewController::viewWillAppear();
    setView();
    reloadDetailOutlineView();
}

void SimilarDetailListStyleViewController::setView() {
    if (const auto outline = detailOutlineView.lock()) {
        outline->setWantsLayer(true);
        // Clear, so that the scroll view's theme colour shows through behind the rows.
        outline->backgroundColor = platform::Color::clear();
    }
    // The pane's theme colour, not a fixed light grey: under the dark look's light text a light
    // grey would leave the rows unreadable.
    if (const auto scroll = detailScrollView.lock()) {
        // Must come before layer() is used: an AppKit view has no layer until it wants one.
        scroll->setWantsLayer(true);
        scroll->layer()->setBackgroundColor(UIInfo::nsColor("clean_junkfile_detail_right_table_color"));
        scroll->backgroundColor = UIInfo::nsColor("clean_junkfile_detail_right_table_color");
    }
}

void SimilarDetailListStyleViewController::reloadDetailOutlineView() {
    const auto outline = detailOutlineView.lock();
    if (!outline) return;
    // The data source is made and attached once; later reloads only change its contents.
    if (!detailOutlineDD) {
        detailOutlineDD = std::make_shared<SimilarDetailListDD>(std::vector<DetailInfoPtr>{}, cellName);
        // Weak, because the controller owns the data source and a strong capture in its action
        // would keep both alive for good.
        std::weak_ptr<SimilarDetailListStyleViewController> weak = sharedAs<SimilarDetailListStyleViewController>();
        detailOutlineDD->detailSingleClickAction = [weak](CheckBtn& box, DetailInfo& info, int row) {
            if (const auto self = weak.lock()) self->detailSingleClickAction(box, info, row);
        };
        outline->setDelegate(detailOutlineDD);
        outline->setDataSource(detailOutlineDD);
    }
    const auto* group = shownGroup();
    // Set before reloadData, since viewFor reads it while filling rows. Without a group the list
    // is emptied, so no rows of an earlier group remain.
    detailOutlineDD->ticksEnabled = ticksEnabled;
    detailOutlineDD->reloadDetails(group ? group->details : std::vector<DetailInfoPtr>{});
    outline->reloadData();
}

}  // namespace sweepora
