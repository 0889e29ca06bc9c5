#pragma once
#include <functional>
#include <memory>
#include <string>

#include "App/Model/DetailInfo.h"
#include "App/Screens/Lists/Thumbnails.h"
#include "Platform/AppKit/CollectionViewItem.h"
#include "Platform/AppKit/ImageView.h"

namespace platform {
class TextField;
}

namespace sweepora {

class CheckBtn;
class DetailDetailPathTextField;

// The tick of one picture: its box, the picture and its place in its group's stored list.
using DetailSingleClick = std::function<void(CheckBtn& box, DetailInfo& info, int row)>;

// What a grid item or a list row shows of its picture for a tick, and the tick of its box.
struct PictureTick {
    DetailSingleClick detailSingleClickAction;
    DetailInfoPtr info;
    int row = 0;
    // The box shows its new state and the tick runs; nothing without a picture.
    void clicked(CheckBtn& box) const;
    // Makes `box` report its clicks to `owner`'s tick, as long as the owner lives.
    static void connect(CheckBtn& box, std::weak_ptr<const PictureTick> owner);
};

// A grid item's picture: its thumbnail (a placeholder until it is decoded, or instead of one that
// cannot be); while the pointer is over it a tinted overlay with a magnifier shows, and a click
// previews the file.
class SimilarBlockImageView : public platform::ImageView {
public:
    explicit SimilarBlockImageView(platform::Rect frame);
    // Builds the hover overlay over the view's frame; once, after it is made.
    void awakeFromNib();
    std::string path;
    std::weak_ptr<platform::View> moveBG;
    std::weak_ptr<platform::ImageView> openImage;

    // Shows the thumbnail of `file` (from the cache, else when decoded), the placeholder until then.
    void showPicture(const std::string& file);

    void viewDidMoveToWindow() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;
    // The overlay and its magnifier only show where to click: a click on them is the picture's.
    std::shared_ptr<platform::View> hitTest(platform::Point point) override;

private:
    Thumbnails::Interest wanted_;
};

// One picture of the grid: box, thumbnail, shortened name (a click reveals the file) and size.
class SimilarDetailCollectionViewItem : public platform::CollectionViewItem, public PictureTick {
public:
    static constexpr platform::Size itemSize{145, 155};

    std::weak_ptr<CheckBtn> checkBtn;
    std::weak_ptr<SimilarBlockImageView> imageViews;
    std::weak_ptr<DetailDetailPathTextField> titleTextField;
    std::weak_ptr<platform::TextField> sizeTextField;
    void loadView() override;
    // A selected item has no mark of its own.
    void setHighlight(bool selected);
};

}  // namespace sweepora
