#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Screens/Clean/Similar/SimilarDetailCollectionViewItem.h"
#include "App/Screens/Clean/Similar/SimilarDetailStyle.h"
#include "App/Screens/Lists/DetailDetailDD.h"
#include "Platform/AppKit/TableCellView.h"

namespace platform {
class ImageView;
class ScrollView;
class TextField;
}  // namespace platform

namespace sweepora {

class CheckBtn;
class DetailDetailPathTextField;
class DetailOpenFileBtnView;
class DetailTitleTextField;
class DetailWatchBtnView;
class OutlineView;

// A picture's row: box, thumbnail, name (a click previews it), shortened path (a click reveals
// it), size, date, and the preview and reveal buttons.
class SimilarListCellView : public platform::TableCellView, public PictureTick {
public:
    explicit SimilarListCellView(platform::Rect frame);
    std::weak_ptr<CheckBtn> checkBtn;
    std::weak_ptr<platform::ImageView> imageViews;
    std::weak_ptr<DetailTitleTextField> titleTextField;
    std::weak_ptr<DetailDetailPathTextField> pathTextField;
    std::weak_ptr<platform::TextField> sizeTextField;
    std::weak_ptr<platform::TextField> dateTextField;
    std::weak_ptr<DetailWatchBtnView> viewBtn;
    std::weak_ptr<DetailOpenFileBtnView> openBtn;
    Thumbnails::Interest wanted;

    static void registerIn(platform::TableView& table, const std::string& identifier);

private:
    void build();
};

// The list style's rows: the shown group's pictures by name, with thumbnails.
class SimilarDetailListDD : public iPhotoJunkDetailDetailDD {
public:
    using iPhotoJunkDetailDetailDD::iPhotoJunkDetailDetailDD;
    DetailSingleClick detailSingleClickAction;

    std::shared_ptr<platform::View> viewFor(platform::OutlineView& outlineView, const platform::TableColumn* column,
                                            const platform::OutlineItem& item) override;
};

// The list style: the shown group's pictures as rows. Hosted by either skin's screen; its ticks go
// to the nearest window up its parent chain.
class SimilarDetailListStyleViewController : public SimilarDetailStyleViewController {
public:
    std::weak_ptr<OutlineView> detailOutlineView;
    std::weak_ptr<platform::ScrollView> detailScrollView;
    std::shared_ptr<SimilarDetailListDD> detailOutlineDD;

    void loadView() override;
    void viewWillAppear() override;
    void setView();
    void restyle() override { setView(); }
    void reloadDetailOutlineView();

protected:
    void reload() override { reloadDetailOutlineView(); }
};

}  // namespace sweepora
