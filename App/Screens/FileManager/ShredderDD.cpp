#include "App/Screens/FileManager/ShredderDD.h"

#include "App/Screens/Lists/FileControls.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Service/FileManager/ShredService.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

namespace {

constexpr double rowWidth = 420;

std::shared_ptr<platform::TextField> field(platform::Rect frame) {
    auto text = platform::TextField::label("");
    text->setFrame(frame);
    text->drawsBackground = false;
    text->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    return text;
}

}  // namespace

void ShredCellView::registerIn(platform::TableView& table) {
    table.registerViewFactory(cellName, [] {
        auto cell = std::make_shared<ShredCellView>(platform::Rect{0, 0, rowWidth, 46});
        cell->identifier = cellName;
        auto image = platform::ImageView::make({10, 7, 32, 32});
        auto title = field({50, 24, rowWidth - 90, 18});
        auto description = field({50, 6, rowWidth - 90, 16});
        auto reveal = std::make_shared<platform::Button>(platform::Rect{rowWidth - 32, 12, 22, 22});
        reveal->setBordered(false);
        reveal->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
        reveal->setHidden(true);
        const std::weak_ptr<ShredCellView> weak = cell;
        reveal->action = [weak](platform::Control&) {
            if (const auto self = weak.lock()) self->showFolder();
        };
        for (const auto& view : std::vector<std::shared_ptr<platform::View>>{image, title, description, reveal})
            cell->addSubview(view);
        cell->categoryImage = image;
        cell->categoryTitle = title;
        cell->categoryDescription = description;
        cell->showFolderImg = reveal;
        return cell;
    });
}

void ShredCellView::showFolder() { FileControls::showFolder(path); }

int ShredderDD::numberOfRows(platform::TableView&) { return static_cast<int>(ShredService::entries().size()); }

std::shared_ptr<platform::View> ShredderDD::viewFor(platform::TableView& table, const platform::TableColumn*, int row) {
    const auto listed = ShredService::entries();
    if (row < 0 || static_cast<std::size_t>(row) >= listed.size()) return nullptr;
    const auto cell = std::dynamic_pointer_cast<ShredCellView>(table.makeView(ShredCellView::cellName));
    if (!cell) return nullptr;
    const auto& path = listed[static_cast<std::size_t>(row)];
    cell->path = path;
    FileIcons::showIn(cell->categoryImage.lock(), ImageRef::iconForFile(path), "DropFile");
    if (const auto title = cell->categoryTitle.lock()) {
        title->setStringValue(platform::URL::fileURLWithPath(path).lastPathComponent());
        UIUtil::setTextAttribute(*title, UIInfo::nsMyUI("filemanager_view_filename_font"), platform::TextAlignment::left);
    }
    if (const auto description = cell->categoryDescription.lock()) {
        description->setStringValue(path);
        description->toolTip = path;
        UIUtil::setTextAttribute(*description, UIInfo::nsMyUI("filemanager_view_filedesc_font"),
                                 platform::TextAlignment::left);
    }
    return cell;
}

}  // namespace sweepora
