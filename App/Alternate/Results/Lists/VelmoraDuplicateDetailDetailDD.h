#pragma once
#include <memory>
#include <string>

#include "App/Screens/Lists/DetailDetailDD.h"
#include "Platform/AppKit/TableCellView.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;
class DetailOpenFileBtnView;
class DetailWatchBtnView;

// A row of the duplicate and large-and-old outlines, a group or a file alike: the box, the name as
// stored, the location cut to 60 units, the size, the date, and the buttons that show the file in
// the file manager and preview it.
class VelmoraDuplicateDetailDetailCellView : public platform::TableCellView {
public:
    static constexpr double height = 44;
    explicit VelmoraDuplicateDetailDetailCellView(platform::Rect frame) : TableCellView(frame) {}
    std::weak_ptr<CheckBtn> checkBtn;
    std::weak_ptr<platform::ImageView> imageViews;
    std::weak_ptr<platform::TextField> titleTextField;
    std::weak_ptr<platform::TextField> pathTextField;
    std::weak_ptr<platform::TextField> sizeTextField;
    std::weak_ptr<platform::TextField> dateTextField;
    std::weak_ptr<platform::View> backgroundView;
    std::weak_ptr<DetailOpenFileBtnView> openBtn;
    std::weak_ptr<DetailWatchBtnView> watchBtn;
    std::string path;

    static void registerIn(platform::TableView& table, const std::string& identifier, double width);

private:
    void build(double width);
};

// The duplicate and large-and-old outlines: the shared file tree, filter and sort, with these rows.
class VelmoraDuplicateDetailDetailDD : public DuplicateDetailDetailDD {
public:
    using DuplicateDetailDetailDD::DuplicateDetailDetailDD;

    double heightOfRowByItem(platform::OutlineView&, const platform::OutlineItem&) override {
        return VelmoraDuplicateDetailDetailCellView::height;
    }
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
};

}  // namespace sweepora
