/*
 * Makes one grid item, loads its thumbnail and handles the pointer over it. The item's loadView
 * builds the controls, and whoever fills the item then calls showPicture, which shows a cached
 * thumbnail at once or a placeholder until the decoded one arrives. A click on the picture
 * previews the file, while a click on the box goes through PictureTick to the handler stored in
 * the item.
 */
#include "App/Screens/Clean/Similar/SimilarDetailCollectionViewItem.h"

#include "App/Screens/Lists/FileControls.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Widgets/CheckBtn.h"
#include "App/UI/Widgets/Pointer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

constexpr double overlayAlpha = 0.2;

}  // namespace

SimilarBlockImageView::SimilarBlockImageView(platform::Rect frame) : ImageView(frame) {
    imageScaling = platform::ImageScaling::proportionallyUpOrDown;
}

void SimilarBlockImageView::awakeFromNib() {
    const platform::Rect frame = this->frame();
    auto overlay = platform::View::make({{0, 0}, frame.size});
    overlay->setWantsLayer(true);
    // Just a starting tint: the overlay stays hidden until mouseEntered, which puts the theme's
    // colour in its place first.
    overlay->layer()->setBackgroundColor(platform::Color::rgba(58 / 255.0, 115 / 255.0, 173 / 255.0, overlayAlpha));
    const double side = 35;
    // Centres the magnifier: in a 125 by 105 picture it lands at (62.5 - 17.5, 52.5 - 17.5) = (45,
    // 35). The position is computed once and does not follow a later resize here.
    auto magnifier =
        platform::ImageView::make({frame.size.width / 2 - side / 2, frame.size.height / 2 - side / 2, side, side});
    magnifier->setImage(platform::Image::named("SimilaWatch"));
    overlay->addSubview(magnifier);
    overlay->setHidden(true);
    addSubview(overlay);
    moveBG = overlay;
    openImage = magnifier;
}

void SimilarBlockImageView::showPicture(const std::string& file) {
    // Withdraws the interest in the previous picture. This must come before wanted_ is replaced,
    // or the new request's flag would be cleared instead.
    if (wanted_) wanted_->store(false);
    path = file;
    // Read off the main thread, as reading every picture whole there would stall the grid. A file
    // that is no picture shows the generic file image: the finder's records carry no icon of their
    // own.
    wanted_ = Thumbnails::interest();
    std::weak_ptr<SimilarBlockImageView> weak = sharedAs<SimilarBlockImageView>();
    const auto cached = Thumbnails::request(
        file, bounds().size, 2,
        [weak, file](std::shared_ptr<platform::Image> image) {
            const auto self = weak.lock();
            // The view may have moved on to another file while this one was decoded. If A's image
            // arrives after showPicture(B), path is already B and the image is dropped.
            if (self && self->path == file) self->setImage(image ? image : platform::Image::named("File"));
        },
        wanted_);
    setImage(cached ? cached : platform::Image::named("Picture"));
}

void SimilarBlockImageView::viewDidMoveToWindow() {
    ImageView::viewDidMoveToWindow();
    Pointer::trackBoundsOfNow(*this);
}

void SimilarBlockImageView::mouseEntered(const platform::Event& event) {
    ImageView::mouseEntered(event);
    Pointer::showHand();
    if (const auto overlay = moveBG.lock()) {
        overlay->layer()->setBackgroundColor(UIInfo::nsColor("similar_watch_image_color"));
        overlay->setHidden(false);
    }
}

void SimilarBlockImageView::mouseExited(const platform::Event& event) {
    ImageView::mouseExited(event);
    Pointer::showArrow();
    if (const auto overlay = moveBG.lock()) overlay->setHidden(true);
}

// The base test still decides whether the point hits at all; just the view it answers with is
// swapped, so mouseDown arrives here and not at the magnifier.
std::shared_ptr<platform::View> SimilarBlockImageView::hitTest(platform::Point point) {
    return ImageView::hitTest(point) ? sharedAs<platform::View>() : nullptr;
}

void SimilarBlockImageView::mouseDown(const platform::Event& event) {
    ImageView::mouseDown(event);
    FileControls::preview(path);
}

void SimilarDetailCollectionViewItem::loadView() {
    auto cell = platform::View::make({{0, 0}, itemSize});
    auto picture = std::make_shared<SimilarBlockImageView>(platform::Rect{10, 44, 125, 105});
    // The view is made in code, so no nib calls this. It has to follow construction with the final
    // frame, from which the overlay takes its size.
    picture->awakeFromNib();
    picture->setWantsLayer(true);
    picture->layer()->setMasksToBounds(true);
    picture->layer()->setCornerRadius(3);
    // The box covers x 6 to 24 and y 130 to 148, the picture x 10 to 135 and y 44 to 149, so they
    // overlap. Adding the box after the picture lets a click there tick it and not open the
    // preview.
    auto box = CheckBtn::box({6, 130, 18, 18});
    auto title = std::make_shared<DetailDetailPathTextField>(platform::Rect{4, 22, 137, 18});
    title->isEditable = false;
    title->isSelectable = false;
    title->isBezeled = false;
    title->drawsBackground = false;
    title->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    auto size = platform::TextField::label("");
    size->setFrame({4, 4, 137, 16});
    cell->addSubview(picture);
    cell->addSubview(box);  // over the picture's corner
    cell->addSubview(title);
    cell->addSubview(size);
    PictureTick::connect(*box, sharedAs<SimilarDetailCollectionViewItem>());
    checkBtn = box;
    imageViews = picture;
    titleTextField = title;
    sizeTextField = size;
    setImageView(picture);
    setTextField(title);
    setView(cell);
}

// Both values take the same path and remove the layer's border; without a layer nothing happens.
void SimilarDetailCollectionViewItem::setHighlight(bool) {
    if (const auto layer = view()->layer()) {
        layer->setBorderWidth(0);
        layer->setBorderColor(platform::Color::clear());
    }
}

// The item owns the box through its view, so the action holds its owner weakly. The lock keeps the
// owner alive while the click is handled.
void PictureTick::connect(CheckBtn& box, std::weak_ptr<const PictureTick> owner) {
    box.action = [owner](platform::Control& sender) {
        auto* clicked = dynamic_cast<CheckBtn*>(&sender);
        if (const auto self = owner.lock(); self && clicked) self->clicked(*clicked);
    };
}

void PictureTick::clicked(CheckBtn& box) const {
    if (!info) return;
    // The box changes first, so the handler receives it with its new state.
    box.updateStatePicture();
    if (detailSingleClickAction) detailSingleClickAction(box, *info, row);
}

}  // namespace sweepora
