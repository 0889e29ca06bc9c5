#include "App/Alternate/Results/Lists/VelmoraDetailDetailDD.h"

#include "App/Alternate/Results/Lists/RowText.h"
#include "App/Model/Kinds.h"
#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

void VelmoraDetailDetailCellView::build(double width) {
    auto background = platform::View::make({0, 2, width, height - 4});
    auto box = CheckBtn::box({8, 14, 18, 18});
    auto icon = platform::ImageView::make({32, 9, 28, 28});
    const double dateEnd = width - rightMargin;
    auto title = std::make_shared<DetailTitleTextField>(platform::Rect{66, 23, dateEnd - 242, 18});
    auto where = std::make_shared<DetailDetailPathTextField>(platform::Rect{66, 5, dateEnd - 242, 16});
    auto size = platform::TextField::label("");
    size->setFrame({dateEnd - 172, 14, 80, 18});
    auto date = platform::TextField::label("");
    date->setFrame({dateEnd - 86, 14, 86, 18});
    for (const auto& field : std::vector<std::shared_ptr<platform::TextField>>{title, where}) {
        field->isEditable = false;
        field->isSelectable = false;
        field->isBezeled = false;
        field->drawsBackground = false;
        // A name or path wider than what the size leaves it ends in an ellipsis, not cut mid-letter.
        field->lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    }
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{background, box, icon, title, where, size, date})
        addSubview(view);
    // A wider outline widens the name and the path; size and date keep to the right edge.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{background, title, where})
        view->autoresizingMask = platform::viewWidthSizable;
    size->autoresizingMask = date->autoresizingMask = platform::viewMinXMargin;
    backgroundView = background;
    checkBtn = box;
    imageViews = icon;
    titleTextField = title;
    pathTextField = where;
    sizeTextField = size;
    dateTextField = date;
}

void VelmoraDetailDetailCellView::registerIn(platform::TableView& table, const std::string& identifier, double width) {
    table.registerViewFactory(identifier, [identifier, width] {
        auto cell = std::make_shared<VelmoraDetailDetailCellView>(platform::Rect{0, 0, width, height});
        cell->identifier = identifier;
        cell->build(width);
        return cell;
    });
}

std::string VelmoraDetailDetailDD::fileName(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos || trimmed.size() == 1 ? trimmed : trimmed.substr(slash + 1);
}

std::string VelmoraDetailDetailDD::rowTitle(const DetailInfo& node, const std::string& path) const {
    // An application's row is named as the engine titles it: its language packs may sit in a
    // vendor's folder, whose name is not the application's, and a row named by that folder would not
    // show the name the search found it by.
    return TextCut::shortened(node.kind == DetailKind::Package ? node.title : fileName(path), 30);
}

// The file's own icon where the list shows it (looked up off the main thread), else the node's
// picture, else the folder picture; a picture the bundle lacks leaves the icon empty.
void VelmoraDetailDetailDD::showIcon(VelmoraDetailDetailCellView& cell, platform::ImageView& icon,
                                     const DetailInfo& node, const std::string& path) const {
    std::shared_ptr<platform::Image> image;
    if (showsFileIcons() && !node.icon.iconOfFile.empty()) {
        const std::weak_ptr<VelmoraDetailDetailCellView> weak = cell.sharedAs<VelmoraDetailDetailCellView>();
        image = FileIcons::request(node.icon.iconOfFile, icon.frame().size, [weak, path](auto found) {
            const auto shown = weak.lock();
            const auto title = shown ? shown->titleTextField.lock() : nullptr;
            // A reused cell that shows another file by now keeps that one's icon.
            if (found && title && title->path == path)
                if (const auto view = shown->imageViews.lock()) view->setImage(found);
        });
    }
    icon.setImage(image ? image : platform::Image::named(node.image ? std::string(*node.image) : "Folder"));
}

std::shared_ptr<platform::View> VelmoraDetailDetailDD::viewFor(platform::OutlineView& outlineView,
                                                               const platform::TableColumn*,
                                                               const platform::OutlineItem& item) {
    auto* node = static_cast<DetailInfo*>(item.get());
    const auto cell =
        node ? std::dynamic_pointer_cast<VelmoraDetailDetailCellView>(outlineView.makeView(cellName)) : nullptr;
    if (!cell) return nullptr;
    const std::string path = node->url.path();
    if (const auto box = cell->checkBtn.lock()) bindBox(*box, outlineView, item);
    if (const auto icon = cell->imageViews.lock()) showIcon(*cell, *icon, *node, path);
    if (const auto title = cell->titleTextField.lock()) {
        title->path = path;
        RowText::set(*title, rowTitle(*node, path), "detail_detail_title_font", platform::TextAlignment::left);
    }
    if (const auto where = cell->pathTextField.lock()) {
        where->path = path;
        RowText::set(*where, TextCut::shortened(path, pathUnits()), "detail_detail_description_font",
                     platform::TextAlignment::left);
    }
    if (const auto size = cell->sizeTextField.lock())
        RowText::setSize(*size, node->size, "detail_detail_size_font",
                         {cell->titleTextField.lock().get(), cell->pathTextField.lock().get()});
    if (const auto date = cell->dateTextField.lock())
        RowText::set(*date, RowText::date(node->date), "detail_detail_date_font", platform::TextAlignment::right);
    return cell;
}

}  // namespace sweepora
