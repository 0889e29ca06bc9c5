#include "App/Alternate/Uninstaller/Lists/VelmoraUninstallerLists.h"

#include "App/Alternate/Results/Lists/RowText.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Service/Uninstaller/UninstallerService.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Box.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"

namespace sweepora {

namespace {

constexpr double rowWidth = 300;

}  // namespace

void VelmoraUninstallerDetailCategoryCellView::build() {
    const double middle = height / 2;
    auto box = CheckBtn::box({12, middle - 9, 18, 18});
    auto icon = platform::ImageView::make({38, middle - 14, 28, 28});
    auto title = platform::TextField::label("");
    titleLine = {74, middle - 11, rowWidth - 74 - 84, 22};
    titleRoom = {titleLine.minX(), 0, titleLine.width(), height};
    title->setFrame(titleLine);
    title->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    auto size = platform::TextField::label("");
    size->setFrame({rowWidth - 82, middle - 11, 74, 22});
    auto separator = std::make_shared<platform::Box>(platform::Rect{12, 0, rowWidth - 24, 1});
    separator->boxType = platform::Box::Type::separator;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{box, icon, title, size, separator})
        addSubview(view);
    stateBtn = box;
    imageViews = icon;
    titleTextField = title;
    sizeTextField = size;
    line = separator;
}

void VelmoraUninstallerDetailCategoryCellView::registerIn(platform::TableView& table, const std::string& identifier) {
    table.registerViewFactory(identifier, [identifier] {
        auto cell = std::make_shared<VelmoraUninstallerDetailCategoryCellView>(platform::Rect{0, 0, rowWidth, height});
        cell->identifier = identifier;
        cell->build();
        return cell;
    });
}

std::shared_ptr<DetailCategoryCellView> VelmoraUninstallerDetailCategoryDD::rowCell(std::shared_ptr<platform::View> view) const {
    return std::dynamic_pointer_cast<VelmoraUninstallerDetailCategoryCellView>(std::move(view));
}

const CategoryInfo* VelmoraUninstallerDetailCategoryDD::shownAt(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < filterCategories.size()
               ? &filterCategories[static_cast<std::size_t>(row)]
               : nullptr;
}

void VelmoraUninstallerDetailCategoryDD::updateCellView(bool, DetailCategoryCellView& cell, int row) {
    const auto* application = shownAt(row);
    if (!application) return;
    // The application's own icon, that of its first item (the bundle), before the category's picture.
    if (const auto icon = cell.imageViews.lock()) {
        const DetailInfo* bundle = application->details.empty() ? nullptr : application->details.front().get();
        FileIcons::showIn(icon, bundle ? std::optional(bundle->icon) : std::nullopt,
                          bundle && bundle->image ? std::string(*bundle->image) : application->image);
    }
    RowText::setTitleAndSize(cell, application->title, "detail_category_title_unselect_font", application->size,
                             "detail_category_size_font");
}

VelmoraUninstallerDetailDetailDD::VelmoraUninstallerDetailDetailDD(std::vector<DetailInfoPtr> list, std::string cell)
    : VelmoraDetailDetailDD(std::move(list), std::move(cell)) {
    reloadDetails(details);
    contentsReader = UninstallerService::folderContents;
}

}  // namespace sweepora
