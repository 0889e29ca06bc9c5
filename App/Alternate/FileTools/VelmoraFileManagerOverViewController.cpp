/*
 * Runs the file manager's landing screen, where one item is chosen, previewed and then either
 * viewed or shredded. The shredder holds the choice, and updateChosen derives the preview, the
 * path line and the shred button from it, so no second copy of the choice has to be kept in step.
 * A drop reaches the shredder through processURL on a later turn of the main queue. watchAction
 * passes the item on through the shared currentPath() and the viewer's history before it opens the
 * viewer tab.
 */
#include "App/Alternate/FileTools/VelmoraFileManagerOverViewController.h"

#include "App/Alternate/FileTools/VelmoraFileManagerWatchFileViewController.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Screens/Lists/Thumbnails.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/TextCut.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/TextField.h"
#include "Platform/Dispatch/DispatchQueue.h"

namespace sweepora {

namespace {

// Limit for the path on the line under the picture; the tooltip carries the path uncut.
constexpr std::size_t shownPathUnits = 40;

// The chosen item's picture into `view` (a view of this item's own): its icon, then a PNG's own
// picture, each as it comes. Neither is decoded on the main thread, at a paint or before.
void showPreview(const std::shared_ptr<platform::ImageView>& view, const std::string& path) {
    FileIcons::showIconOf(view, path);
    // A file that yields no PNG size keeps its icon and asks for no thumbnail.
    if (!platform::pngPixelSize(path)) return;
    constexpr double pixelsPerPoint = 2;
    // The request may finish after another item was chosen. Each item has its own image view, so a
    // late picture can only reach the view it was asked for, never the preview of the newer item.
    const std::weak_ptr<platform::ImageView> weak = view;
    const auto known = Thumbnails::request(path, view->frame().size, pixelsPerPoint, [weak](auto picture) {
        if (const auto shown = weak.lock(); shown && picture) shown->setImage(picture);
    });
    // A picture that is available at once comes back as the return value and replaces the icon
    // here; otherwise the callback sets it later, and an empty result leaves the icon.
    if (known) view->setImage(known);
}

}  // namespace

void VelmoraFileManagerOverViewController::loadView() {
    const auto size = VelmoraLayout::containerSize;
    auto page = platform::View::make({{0, 0}, size});
    head = FileToolsLayout::addHead(*page);
    const double mid = size.width / 2;
    // The drop area and the picture share one centre: 190 + 300 / 2 and 250 + 180 / 2 are both
    // 340, and both are centred on mid across.
    dropView = std::make_shared<DestinationView>(platform::Rect{mid - 160, 190, 320, 300});
    dropImageView = platform::ImageView::make({mid - 90, 250, 180, 180});
    scanPath = hidestyle::caption({mid - 240, 150, 480, 22});
    watchBtn = std::make_shared<WatchBtnView>(platform::Rect{mid - 180, 70, 160, 40});
    shredBtn = std::make_shared<WatchBtnView>(platform::Rect{mid + 20, 70, 160, 40});
    const auto board = Resizing::centredBoard(*page);
    // Later views lie in front, so the drop area covers the picture. The preview is inserted
    // directly above the picture and therefore stays behind the drop area too.
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{dropImageView, dropView, scanPath, watchBtn, shredBtn})
        board->addSubview(view);
    dropView->canChooseFile = true;
    dropView->delegate = std::make_shared<WeakDestinationDelegate<VelmoraFileManagerOverViewController>>(
        sharedAs<VelmoraFileManagerOverViewController>());
    // The controller owns the buttons and the buttons own their actions, so a strong capture would
    // form a cycle that keeps the screen alive.
    std::weak_ptr<VelmoraFileManagerOverViewController> weak = sharedAs<VelmoraFileManagerOverViewController>();
    head.backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    watchBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->watchAction();
    };
    shredBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->shredAction();
    };
    shredder.setWording({.success = "Shred Success",
                         .failed = "Shred Fail",
                         .busy = "Shredding Files",
                         .nothingChosen = "Please Choose File Or Folder Shred"});
    // The call is qualified because this class's own setView(), which takes no argument, hides the
    // inherited one.
    platform::ViewController::setView(page);
}

void VelmoraFileManagerOverViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    dropView->setup();
    setView();
}

// Styles the screen and looks up its texts anew, which is why both a new showing and a language
// change come through here. It ends in updateChosen, so the path line or prompt is renewed as
// well.
void VelmoraFileManagerOverViewController::setView() {
    const auto delegate = windowDelegate();
    FileToolsLayout::styleHead(*view(), head, delegate ? delegate->featureInfo() : std::nullopt);
    dropImageView->setImage(platform::Image::named("destination"));
    const auto target = shared_from_this();
    for (const auto& [button, key] : {std::pair{watchBtn, "View Files"}, std::pair{shredBtn, "Shred Files"}}) {
        AlternateStyling::roundedButton(*button, target);
        UIUtil::setBtnAttribute(*button, AlternateStyling::displayText(key), UIInfo::nsMyUI("filemanager_button_font"),
                                false);
    }
    updateChosen();
}

void VelmoraFileManagerOverViewController::updateChosen() {
    const auto& chosen = shredder.shredFile();
    // The preview's tooltip doubles as the record of which item it shows. An update with the same
    // path keeps the view and its loaded picture; a different path, or no choice, removes it, and
    // the next step builds a new one if an item is chosen.
    if (currentDropSubView && (!chosen || currentDropSubView->toolTip != *chosen)) {
        currentDropSubView->removeFromSuperview();
        currentDropSubView.reset();
    }
    if (chosen && !currentDropSubView) {
        // The preview stands in the picture's place, in front of it.
        currentDropSubView = platform::ImageView::make(dropImageView->frame());
        currentDropSubView->autoresizingMask = dropImageView->autoresizingMask;
        currentDropSubView->imageScaling = platform::ImageScaling::proportionallyUpOrDown;
        showPreview(currentDropSubView, *chosen);
        currentDropSubView->toolTip = *chosen;
        if (const auto board = dropImageView->superview())
            board->addSubview(currentDropSubView, platform::View::Ordering::above, dropImageView);
    }
    // Only one of the two is visible: the plain picture returns as soon as no preview is left.
    dropImageView->setHidden(currentDropSubView != nullptr);
    // A chosen item keeps its path on the line, also when the page is shown again: the prompt there
    // asked for an item already chosen.
    scanPath->setStringValue(chosen ? TextCut::shortened(*chosen, shownPathUnits)
                                    : AlternateStyling::displayText(promptText));
    scanPath->toolTip = chosen ? *chosen : std::string();
    UIUtil::setTextAttribute(*scanPath, UIInfo::nsMyUI("decompression_view_description_font"),
                             platform::TextAlignment::center);
    shredBtn->setEnabled(shredder.crushEnabled());
}

void VelmoraFileManagerOverViewController::processURL(const std::vector<platform::URL>& urls) {
    // The choice waits for the drag or the panel to finish.
    std::weak_ptr<VelmoraFileManagerOverViewController> weak = sharedAs<VelmoraFileManagerOverViewController>();
    // The block holds its own copy of the list and only a weak reference, so a screen that is gone
    // by then drops the choice.
    platform::DispatchQueue::main().async([weak, urls] {
        if (const auto self = weak.lock()) self->shredder.processURL(urls);
    });
}

void VelmoraFileManagerOverViewController::watchAction() {
    const auto& chosen = shredder.shredFile();
    if (!chosen) return alert("Please Choose File Or Folder", "");
    const auto url = platform::URL::fileURLWithPath(*chosen);
    // This has to be set before the tab opens, because the viewer reads currentPath() when it
    // appears.
    WatchFileReceiver::currentPath() = url;
    VelmoraFileManagerWatchFileViewController::addToHistory(url);
    const auto container = VelmoraRouter::containerOf(*this);
    if (!container) return;
    const auto delegate = windowDelegate();
    // The conditional yields a temporary optional, also when there is no delegate, and binding it
    // to a const reference keeps it alive to the end of the function.
    const auto& feature = delegate ? delegate->featureInfo() : std::nullopt;
    VelmoraRouter::open(*container, VelmoraRouter::Storyboard::toolKit, viewerIdentifier, feature ? feature->title : "",
                        [delegate](const std::shared_ptr<platform::ViewController>& opened) {
                            const auto viewer = std::dynamic_pointer_cast<VelmoraToolkitSuperViewController>(opened);
                            // A viewer that already has a window delegate keeps it. The viewer
                            // needs one to find the feature title from which its Back action
                            // builds the screen key.
                            if (viewer && !viewer->windowDelegate()) viewer->setWindowDelegate(delegate);
                        });
}

}  // namespace sweepora
