/*
 * Lays out the alternate skin's category cell and fills it for three lists: categories with a
 * description, duplicate groups and similar groups. registerIn gives a table the factory that
 * builds cells; each list's rowCell then narrows a view to this cell class, and updateCellView
 * writes the row's data into it. Text goes through RowText, which shares the title's line between
 * name and size. Cells are reused, so an update has to set whatever may differ between rows.
 */
#include "App/Alternate/Results/Lists/VelmoraDetailCategoryDD.h"

#include "App/Alternate/Results/Lists/RowText.h"
#include "App/Model/SettingInfo.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"

namespace sweepora {

namespace {

// Cells are created this wide, and build measures the title, size, description and separator from
// it.
constexpr double rowWidth = 300;

std::string categoryTitle(const CategoryInfo& category) {
    return SwitchLanguageService::getLocalString(SettingInfo::valueOf(category.title));
}

// The pointer refers into `shown` and is good only until that vector changes. A row outside it
// gives null, and the callers then leave the cell untouched.
const CategoryInfo* rowOf(const std::vector<CategoryInfo>& shown, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < shown.size() ? &shown[static_cast<std::size_t>(row)] : nullptr;
}

// A group row: its title and size, in the same look chosen or not.
void fillGroupRow(DetailCategoryCellView& cell, const CategoryInfo& category) {
    RowText::setTitleAndSize(cell, categoryTitle(category), "detail_category_title_unselect_font", category.size,
                             "detail_category_size_font");
}

}  // namespace

// Places everything around the row's middle. At height 93 with a description, middle is 46.5, the
// title's line starts at y 48.5 and x 82, and it is 300 - 82 - 80 = 138 wide. At height 60 without
// one, it starts at y 19 and x 40 and is 180 wide, ending at 220, just short of the size field at
// 222.
void VelmoraDetailCategoryCellView::build(double height, bool withDescription) {
    const double middle = height / 2;
    // The box stands on the title's line.
    const double titleY = withDescription ? middle + 2 : middle - 11;
    auto box = CheckBtn::box({12, titleY + 2, 18, 18});
    auto icon = withDescription ? platform::ImageView::make({38, middle - 18, 36, 36}) : nullptr;
    const double textX = withDescription ? 82 : 40;
    auto title = platform::TextField::label("");
    titleLine = {textX, titleY, rowWidth - textX - 80, 22};
    // Two lines stand above the description, or in the middle of a row without one.
    titleRoom = withDescription ? platform::Rect{textX, middle, titleLine.width(), height - middle}
                                : platform::Rect{textX, middle - 26, titleLine.width(), 52};
    title->setFrame(titleLine);
    title->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    auto size = platform::TextField::label("");
    size->setFrame({rowWidth - 78, titleY, 70, 22});
    auto desc = withDescription ? platform::TextField::label("") : nullptr;
    if (desc) {
        desc->setFrame({textX, middle - 32, rowWidth - textX - 12, 32});
        desc->maximumNumberOfLines = 2;
        desc->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    }
    auto separator = std::make_shared<platform::Box>(platform::Rect{12, 0, rowWidth - 24, 1});
    separator->boxType = platform::Box::Type::separator;
    // Without a description, icon and desc are null and are skipped here. Their weak pointers stay
    // empty, which is why updateCellView locks and tests them before use.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{box, icon, title, size, desc, separator})
        if (view) addSubview(view);
    stateBtn = box;
    imageViews = icon;
    titleTextField = title;
    sizeTextField = size;
    descTextField = desc;
    line = separator;
}

void VelmoraDetailCategoryCellView::registerIn(platform::TableView& table, const std::string& identifier, double height,
                                               bool withDescription) {
    // The table keeps the factory after this call returns, so everything is captured by value.
    table.registerViewFactory(identifier, [identifier, height, withDescription] {
        auto cell = std::make_shared<VelmoraDetailCategoryCellView>(platform::Rect{0, 0, rowWidth, height});
        cell->identifier = identifier;
        cell->build(height, withDescription);
        return cell;
    });
}

// A view of any other class, or none, gives null here.
std::shared_ptr<DetailCategoryCellView> VelmoraDetailCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    return std::dynamic_pointer_cast<VelmoraDetailCategoryCellView>(std::move(view));
}

// The selection flag is ignored, as a chosen row looks like the rest.
void VelmoraDetailCategoryDD::updateCellView(bool, DetailCategoryCellView& cell, int row) {
    const auto* category = rowOf(filterCategories, row);
    if (!category) return;
    // The two calls undo each other on a reused cell: setTitleAlone hides the size field and
    // setTitleAndSize shows it again.
    if (showsSize(*category))
        RowText::setTitleAndSize(cell, categoryTitle(*category), "detail_category_title_font", category->size,
                                 "detail_category_size_select_font");
    else
        RowText::setTitleAlone(cell, categoryTitle(*category), "detail_category_title_font");
    if (const auto icon = cell.imageViews.lock()) FileIcons::showIn(icon, category->realImage, category->image);
    // The description field exists only in this skin's cell, not in the shared type passed in,
    // hence the cast.
    if (auto* velmora = dynamic_cast<VelmoraDetailCategoryCellView*>(&cell))
        if (const auto desc = velmora->descTextField.lock())
            RowText::set(*desc, SwitchLanguageService::getLocalString(category->description),
                         "detail_category_description_font", platform::TextAlignment::left);
}

std::shared_ptr<DetailCategoryCellView> VelmoraDuplicateDetailCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    return std::dynamic_pointer_cast<VelmoraDetailCategoryCellView>(std::move(view));
}

void VelmoraDuplicateDetailCategoryDD::updateCellView(bool, DetailCategoryCellView& cell, int row) {
    if (const auto* category = rowOf(filterCategories, row)) fillGroupRow(cell, *category);
}

std::shared_ptr<DetailCategoryCellView> VelmoraSimilarDetailCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    return std::dynamic_pointer_cast<VelmoraDetailCategoryCellView>(std::move(view));
}

void VelmoraSimilarDetailCategoryDD::updateCellView(bool, DetailCategoryCellView& cell, int row) {
    const auto* group = rowOf(filterCategories, row);
    if (!group) return;
    if (const auto bar = cell.leftSelectView.lock()) {
        // The layer is asked for first, because a view need not have one until then. The bar is
        // made clear so that a chosen group shows no mark of its own.
        bar->setWantsLayer(true);
        bar->layer()->setBackgroundColor(platform::Color::clear());
    }
    fillGroupRow(cell, *group);
}

}  // namespace sweepora
