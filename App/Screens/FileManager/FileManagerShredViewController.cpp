/*
 * Draws the shredder window's page and passes its input on to the shredder. `loadView` builds the
 * views once, `setView` gives them colours, fonts and wording at each appearance, and `update`
 * redraws what depends on the chosen item and the state of the job. Dropped items and clicks on
 * Crush go to `shredder`, and the page reads the outcome back from it without keeping a copy.
 */
#include "App/Screens/FileManager/FileManagerShredViewController.h"

#include "App/Screens/Lists/FileIcons.h"
#include "App/Shell/Base/WindowStyle.h"
#include "App/UI/Style/LanguageTexts.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{720, 420};

std::string local(const std::string& text) { return SwitchLanguageService::getLocalString(text); }

std::shared_ptr<platform::TextField> label(platform::Rect frame) {
    auto text = platform::TextField::label("");
    text->setFrame(frame);
    text->drawsBackground = false;
    return text;
}

}  // namespace

void FileManagerShredViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    // The two halves are 360 wide each and together fill the 720 of `pageSize`.
    leftCustomView = platform::View::make({0, 0, 360, 420});
    rightCustomView = platform::View::make({360, 0, 360, 420});
    destinationView = std::make_shared<DestinationView>(platform::Rect{30, 60, 300, 300});
    dropImageView = platform::ImageView::make({100, 170, 160, 160});
    dropDescTextField = label({30, 120, 300, 40});
    titleTextField = label({390, 300, 300, 36});
    descTextField = label({390, 236, 300, 48});
    descTextField->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    descTextField->maximumNumberOfLines = 2;
    shredStatusTextField = label({390, 200, 300, 24});
    shredBtnBgView = platform::View::make({460, 80, 160, 46});
    shredBtn = std::make_shared<BtnView>(platform::Rect{460, 80, 160, 46});
    homeBtn = std::make_shared<HomeBackView>(platform::Rect{676, 376, 28, 28});
    // The views go on a board inside the page and not on the page itself, so their frames are
    // measured on that board.
    const auto board = Resizing::centredBoard(*page);
    // Later views lie over earlier ones. The drop area (30 to 330 across, 60 to 360 up) comes
    // after the picture and the caption it covers, so that it gets the drag, and the button comes
    // after its background.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             leftCustomView, rightCustomView, dropImageView, dropDescTextField, destinationView, titleTextField,
             descTextField, shredStatusTextField, shredBtnBgView, shredBtn, homeBtn})
        board->addSubview(view);
    // The page owns the buttons and they own their actions; a shared pointer captured here would
    // close a ring and keep the page alive for good.
    const std::weak_ptr<FileManagerShredViewController> weak = sharedAs<FileManagerShredViewController>();
    shredBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->shredder.shredFilesAction();
    };
    homeBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backToMainWindow(self->view()->window());
    };
    // The class has a `setView` of its own without arguments, which hides the inherited one, so
    // the base class has to be named.
    platform::ViewController::setView(page);
}

void FileManagerShredViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    // A page that is not in a window has no title to set, but is still drawn.
    if (const auto window = view()->window()) {
        WindowStyle::makeTitleless(*window);
        LanguageTexts::title(*window, [] { return local("Shred"); });
    }
    setView();
    // The panel picks a file; a folder comes by dragging it.
    destinationView->canChooseFile = true;
    destinationView->delegate = std::make_shared<WeakDestinationDelegate<FileManagerShredViewController>>(
        sharedAs<FileManagerShredViewController>());
}

void FileManagerShredViewController::viewDidDisappear() {
    ToolKitSuperViewController::viewDidDisappear();
    // The shredder is told that the page has gone, since it is not a view and would not learn of
    // it otherwise.
    shredder.viewDidDisappear();
}

void FileManagerShredViewController::setView() {
    for (const auto& [panel, color] : {std::pair{leftCustomView, "filemanager_shred_view_leftbg_color"},
                                       std::pair{rightCustomView, "filemanager_shred_view_rightbg_color"}}) {
        panel->setWantsLayer(true);
        panel->layer()->setBackgroundColor(UIInfo::nsColor(color));
    }
    // The parts that depend on the shredder are drawn here too, so one call of `setView` brings
    // the whole page up to date.
    update();
    titleTextField->setStringValue(local("File Shredder"));
    UIUtil::setTextAttribute(*titleTextField, UIInfo::nsMyUI("filemanager_shred_title_font"),
                             platform::TextAlignment::left);
    descTextField->setStringValue(local("Completely remove files and make them unrecoverable."));
    UIUtil::setTextAttribute(*descTextField, UIInfo::nsMyUI("filemanager_shred_desc_font"), platform::TextAlignment::left);
    UIUtil::setBtnAttribute(*shredBtn, local("Crush"), UIInfo::nsMyUI("clean_junkfile_clean_font"), false);
    shredBtnBgView->setWantsLayer(true);
    // A new gradient layer replaces the former one at each call, so repeated appearances do not
    // pile layers up; clipping to its bounds keeps the gradient inside the rounded corners.
    auto layer = UIUtil::getLayer(shredBtnBgView->bounds(), UIInfo::nsGradualColor("clean_junkfile_btnbgbg_gradual"),
                                  {0, 1}, {0, 0}, {1, 0});
    layer->setMasksToBounds(true);
    layer->setCornerRadius(15.0);
    shredBtnBgView->setLayer(layer);
    homeBtn->toolTip = local("Back to Home");
}

// Everything is worked out afresh from the shredder, so the call can be repeated in any state,
// with or without a chosen item.
void FileManagerShredViewController::update() {
    const auto& chosen = shredder.shredFile();
    if (chosen)
        FileIcons::showIconOf(dropImageView, *chosen);
    else
        dropImageView->setImage(platform::Image::named("DropFile"));
    // The name alone is shown: for /data/old/notes.txt the caption reads notes.txt. Without an
    // item the hint takes its place.
    dropDescTextField->setStringValue(chosen ? platform::URL::fileURLWithPath(*chosen).lastPathComponent()
                                             : local(ShredderController::dropHint));
    UIUtil::setTextAttribute(*dropDescTextField, UIInfo::nsMyUI("filemanager_shred_dropdesc_font"),
                             platform::TextAlignment::center);
    const auto status = shredder.statusText();
    shredStatusTextField->setHidden(status.empty());
    shredStatusTextField->setStringValue(local(status));
    // The font is chosen by the status value and not by the text, which changes with the language.
    const bool failed = shredder.status() == ShredderController::Status::failed;
    UIUtil::setTextAttribute(
        *shredStatusTextField,
        UIInfo::nsMyUI(failed ? "filemanager_shred_shredstatus_fail_font" : "filemanager_shred_shredstatus_font"),
        platform::TextAlignment::left);
    shredBtn->setEnabled(shredder.crushEnabled());
}

}  // namespace sweepora
