/*
 * Draws the archive page and passes what the person does on to `archive`, which holds the chosen
 * item, the output path and the status. Drops arrive in processURL, which puts up the item's icon
 * and hands the paths over; the main button goes through unRarAction. update() reads the state
 * back from `archive` and redraws the parts that depend on it. setView() does the full styling and
 * ends with update(), so it serves both the first appearance and a language change.
 */
#include "App/Alternate/FileTools/VelmoraDecompresssionViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Service/Scan/Service.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Button.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/TextField.h"

namespace sweepora {

// The opener gets the same identifier and storyboard name under which FileToolsScenes registers
// the extraction window; if either differed, the scene would not be found.
VelmoraDecompresssionViewController::VelmoraDecompresssionViewController()
    : archive(*this,
              extractionWindowOpener(extractionWindowIdentifier,
                                     VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit)),
              ArchivePageController::alternateSkin) {}

void VelmoraDecompresssionViewController::loadView() {
    const auto size = VelmoraLayout::containerSize;
    auto page = platform::View::make({{0, 0}, size});
    head = FileToolsLayout::addHead(*page);
    const double mid = size.width / 2;
    destinationImageView = platform::ImageView::make({mid - 90, 290, 180, 180});
    // The drop view is larger than the picture and is added after it, so it lies on top and covers
    // it whole: 320 by 240 around 180 by 180.
    destinationView = std::make_shared<DestinationView>(platform::Rect{mid - 160, 250, 320, 240});
    dropBottomLabel = hidestyle::caption({mid - 240, 222, 480, 22});
    DecompressionDescLabel = hidestyle::caption({mid - 240, 184, 480, 22});
    decompressionTextField = platform::TextField::label("");
    decompressionTextField->setFrame({mid - 240, 144, 436, 30});
    decompressionTextField->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    // The path label ends at mid + 196 and this button runs from mid + 204 to mid + 240, so with
    // the 8 point gap the row is 480 wide, like the captions above it.
    choosePath = platform::Button::make({mid + 204, 144, 36, 30});
    choosePath->setTitle("…");
    unrarBtn = std::make_shared<WatchBtnView>(platform::Rect{mid - 90, 70, 180, 40});
    const auto board = Resizing::centredBoard(*page);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{destinationImageView, destinationView,
                                                                         dropBottomLabel, DecompressionDescLabel,
                                                                         decompressionTextField, choosePath, unrarBtn})
        board->addSubview(view);
    // The controller owns these controls, so their actions hold it weakly; a strong pointer would
    // make a cycle and neither would be freed.
    std::weak_ptr<VelmoraDecompresssionViewController> weak = sharedAs<VelmoraDecompresssionViewController>();
    head.backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    unrarBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->unRarAction();
    };
    choosePath->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->choosePathAction();
    };
    // Qualified because this class's own setView(), which takes no argument, hides the inherited
    // one.
    platform::ViewController::setView(page);
}

void VelmoraDecompresssionViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    // The choices and the delegate are set before setup(), so they are in place when it runs. This
    // happens on every appearance, not just the first.
    destinationView->canCHooseFolder = false;
    destinationView->canChooseFile = true;
    destinationView->delegate = std::make_shared<WeakDestinationDelegate<VelmoraDecompresssionViewController>>(
        sharedAs<VelmoraDecompresssionViewController>());
    destinationView->setup();
    setView();
}

void VelmoraDecompresssionViewController::setView() {
    const auto delegate = windowDelegate();
    // Without a window delegate there is no feature, and the head's title and description are left
    // empty.
    FileToolsLayout::styleHead(*view(), head, delegate ? delegate->featureInfo() : std::nullopt);
    dropBottomLabel->setStringValue(AlternateStyling::displayText("Please add the file here ."));
    UIUtil::setTextAttribute(*dropBottomLabel, UIInfo::nsMyUI("scan_view_description_font"),
                             platform::TextAlignment::center);
    decompressionTextField->setWantsLayer(true);
    decompressionTextField->drawsBackground = false;
    decompressionTextField->layer()->setMasksToBounds(true);
    decompressionTextField->layer()->setCornerRadius(14.0);
    decompressionTextField->layer()->setBorderWidth(1.5);
    // The same theme key is read here as a colour and in update() as the text attributes of the
    // description label.
    decompressionTextField->layer()->setBorderColor(UIInfo::nsColor("unrar_decompressiondesclabel_description_font"));
    destinationImageView->setImage(platform::Image::named("destination"));
    AlternateStyling::roundedButton(*unrarBtn, shared_from_this());
    update();
}

void VelmoraDecompresssionViewController::update() {
    const auto& item = archive.currentPath();
    // The icon goes once the archive no longer has a last item. The picture's visibility follows
    // from the icon, so this check must come before setHidden below.
    if (itemIcon && !archive.lastItem()) {
        itemIcon->removeFromSuperview();
        itemIcon.reset();
    }
    destinationImageView->setHidden(itemIcon != nullptr);
    // The hint asks for a file only while none is chosen: over a chosen one it asked for what was
    // already given.
    dropBottomLabel->setHidden(item.has_value());
    const auto mode = archive.currentStatus();
    DecompressionDescLabel->setStringValue(AlternateStyling::displayText(ArchivePageController::caption(mode)));
    UIUtil::setTextAttribute(*DecompressionDescLabel, UIInfo::nsMyUI("unrar_decompressiondesclabel_description_font"),
                             platform::TextAlignment::center);
    decompressionTextField->setStringValue(archive.outputPath());
    // The label shortens a long path in the middle, so the tool tip carries it in full.
    decompressionTextField->toolTip = archive.outputPath();
    UIUtil::setTextAttribute(*decompressionTextField, UIInfo::nsMyUI("decompression_view_description_font"),
                             platform::TextAlignment::center);
    // Packing takes precedence over the status: while it runs the button shows the packing title
    // whatever `mode` is, and it is disabled below so that a click cannot start a second run.
    const char* title =
        archive.isPacking() ? ArchivePageController::packingTitle : ArchivePageController::buttonTitle(mode);
    UIUtil::setBtnAttribute(*unrarBtn, AlternateStyling::displayText(title),
                            UIInfo::nsMyUI("decompression_view_btn_font"), false);
    unrarBtn->setEnabled(!archive.isPacking());
}

void VelmoraDecompresssionViewController::processURL(const std::vector<platform::URL>& urls) {
    // Refused items leave the present icon and paths untouched.
    if (urls.empty() || !archive.takesItems()) return;
    // The old icon is taken off the board before the pointer is replaced; otherwise it would stay
    // there under the new one.
    if (itemIcon) itemIcon->removeFromSuperview();
    // The item's icon stands in the picture's place.
    itemIcon = platform::ImageView::make(destinationImageView->frame());
    itemIcon->autoresizingMask = destinationImageView->autoresizingMask;
    itemIcon->imageScaling = platform::ImageScaling::proportionallyUpOrDown;
    // Only the first item supplies the icon, though all of them are passed on: three dropped files
    // show one icon and hand over three paths.
    const auto path = Service::handleURLToString(urls.front());
    FileIcons::showIconOf(itemIcon, path);
    // Placed directly above the picture, the icon stays below the drop view, which can go on
    // receiving drops.
    if (const auto board = destinationImageView->superview())
        board->addSubview(itemIcon, platform::View::Ordering::above, destinationImageView);
    std::vector<std::string> paths;
    for (const auto& url : urls) paths.push_back(Service::handleURLToString(url));
    // Called last, so that an update() during this call already finds itemIcon set and hides the
    // picture.
    archive.processURL(paths);
}

void VelmoraDecompresssionViewController::unRarAction() {
    // The label's string is still the full path, since the shortening affects only how it is
    // drawn. The controller passes itself along as well, and its done() forwards the result to
    // `archive`.
    archive.unRarAction(decompressionTextField->stringValue(), sharedAs<VelmoraDecompresssionViewController>());
}

void VelmoraDecompresssionViewController::choosePathAction() {
    // Though the button stands beside the output path, it picks a new item and not a destination.
    // The panel is given the same kind of weak delegate as the drop area.
    FileDrop::openPanel(*view(), true, true,
                        std::make_shared<WeakDestinationDelegate<VelmoraDecompresssionViewController>>(
                            sharedAs<VelmoraDecompresssionViewController>()));
}

void VelmoraDecompresssionViewController::alert(const std::string& title, const std::string& text) {
    // The title is a key to translate, while `text` is shown unchanged.
    UIUtil::dialogAlert(AlternateStyling::displayText(title), text);
}

}  // namespace sweepora
