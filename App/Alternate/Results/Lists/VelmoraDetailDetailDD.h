#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Lists/DetailDetailDD.h"
#include "Platform/AppKit/TableCellView.h"

namespace platform {
class ImageView;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;
class DetailDetailPathTextField;
class DetailTitleTextField;

// A file row of the alternate skin's item outlines: the box, the icon, the name (a click previews the
// file), the path (a click shows it in the file manager), the size and the date.
class VelmoraDetailDetailCellView : public platform::TableCellView {
public:
    static constexpr double height = 46;
    // What the last column leaves free at the row's right edge: the margin the pane's search, boxes
    // and buttons keep from its edges.
    static constexpr double rightMargin = 16;
    explicit VelmoraDetailDetailCellView(platform::Rect frame) : TableCellView(frame) {}
    std::weak_ptr<CheckBtn> checkBtn;
    std::weak_ptr<platform::ImageView> imageViews;
    std::weak_ptr<DetailTitleTextField> titleTextField;
    std::weak_ptr<DetailDetailPathTextField> pathTextField;
    std::weak_ptr<platform::TextField> sizeTextField;
    std::weak_ptr<platform::TextField> dateTextField;
    std::weak_ptr<platform::View> backgroundView;

    // Lets `table` make these rows, `width` wide, under `identifier`.
    static void registerIn(platform::TableView& table, const std::string& identifier, double width);

private:
    void build(double width);
};

// The alternate skin's item outline: the shared file tree, filter and sort, with its own rows. A row
// names its file by the file's own name (the last part of its path), not by the node's title.
class VelmoraDetailDetailDD : public DetailDetailDD {
public:
    using DetailDetailDD::DetailDetailDD;

    double heightOfRowByItem(platform::OutlineView&, const platform::OutlineItem&) override {
        return VelmoraDetailDetailCellView::height;
    }
    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;

    // The name a row shows for `path`: its last component, a folder's own name when it ends in "/".
    static std::string fileName(const std::string& path);

protected:
    // What a row names its node by (the file's own name, an application's its title, cut to 30
    // units), and how long a path line may grow.
    virtual std::string rowTitle(const DetailInfo& node, const std::string& path) const;
    virtual std::size_t pathUnits() const { return 40; }
    // Whether a row shows its file's own icon before the node's picture.
    virtual bool showsFileIcons() const { return false; }

private:
    void showIcon(VelmoraDetailDetailCellView& cell, platform::ImageView& icon, const DetailInfo& node,
                  const std::string& path) const;
};

}  // namespace sweepora
