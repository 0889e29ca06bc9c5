/*
 * Builds the landing page of the NTFS tool and opens a volume window from its one action button.
 * loadView creates the views and wires the buttons once, while setView fills in the feature's
 * picture and texts at each showing and language change. The feature comes from the window
 * delegate, so the page is also styled when there is none.
 */
#include "App/Alternate/FileTools/VelmoraUSBOVerViewController.h"

#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Alternate/Shell/VelmoraLayout.h"
#include "App/Alternate/Shell/VelmoraRouter.h"
#include "App/Screens/Ntfs/USBWindows.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Widgets/Backdrops.h"
#include "App/UI/Widgets/HoverImageButton.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ImageView.h"
#include "Platform/AppKit/WindowController.h"

namespace sweepora {

void VelmoraUSBOVerViewController::loadView() {
    const auto size = VelmoraLayout::containerSize;
    auto page = platform::View::make({{0, 0}, size});
    head = FileToolsLayout::addHead(*page);
    const double mid = size.width / 2;
    // Picture and button are centred by taking half their width from mid: 80 of 160 here and 90 of
    // 180 for the button.
    imageView = platform::ImageView::make({mid - 80, 250, 160, 160});
    imageView->imageScaling = platform::ImageScaling::proportionallyUpOrDown;
    writeBtn = std::make_shared<WatchBtnView>(platform::Rect{mid - 90, 110, 180, 40});
    const auto board = Resizing::centredBoard(*page);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{imageView, writeBtn}) board->addSubview(view);
    // Both actions hold the controller weakly, because it owns the buttons that own them.
    std::weak_ptr<VelmoraUSBOVerViewController> weak = sharedAs<VelmoraUSBOVerViewController>();
    head.backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backAction();
    };
    writeBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->writeAction();
    };
    platform::ViewController::setView(page);
}

void VelmoraUSBOVerViewController::viewWillAppear() {
    VelmoraToolkitSuperViewController::viewWillAppear();
    setView();
}

void VelmoraUSBOVerViewController::setView() {
    const auto delegate = windowDelegate();
    // The feature is optional: without a delegate the head is styled with none and the picture is
    // looked up under an empty name.
    const auto feature = delegate ? delegate->featureInfo() : std::nullopt;
    FileToolsLayout::styleHead(*view(), head, feature);
    imageView->setImage(platform::Image::named(feature ? feature->image : ""));
    AlternateStyling::setYellowActionButton(*writeBtn, AlternateStyling::displayText("Write"), shared_from_this());
}

// Each click instantiates a new window controller from the tool kit storyboard; if that gives
// none, nothing is shown.
void VelmoraUSBOVerViewController::writeAction() {
    if (const auto controller = SceneLoader::instantiateAs<platform::WindowController>(
            VelmoraRouter::storyboardName(VelmoraRouter::Storyboard::toolKit), volumeWindowIdentifier)) {
        controller->showWindow();
        // The controller is held here only by a local pointer that ends with this block, so it is
        // handed on to be kept while its window is shown.
        USBWindows::keepWhileShown(controller);
    }
}

}  // namespace sweepora
