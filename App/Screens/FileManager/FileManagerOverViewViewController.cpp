#include "App/Screens/FileManager/FileManagerOverViewViewController.h"

#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/HideText.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Screens/Uninstaller/ToolKitHosting.h"
#include "App/Shell/Base/AppearanceRestyle.h"
#include "App/Shell/Base/SceneLoader.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/ViewController.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

using hidetext::local;

std::shared_ptr<FileManagerShredWindowController>& FileManagerShredWindowController::windowController() {
    static std::shared_ptr<FileManagerShredWindowController> published;
    return published;
}

void FileManagerShredWindowController::windowDidLoad() {
    WindowController::windowDidLoad();
    window()->alphaValue = 0.98;
    windowController() = std::static_pointer_cast<FileManagerShredWindowController>(shared_from_this());
    // The theme follows the window's look, and the page is drawn again in it.
    AppearanceRestyle::observe(*window(), weak_from_this(), [this] {
        const auto shown = window();
        AppearanceRestyle::switchTheme(*shown);
        if (const auto page = shown->contentViewController()) page->viewWillAppear();
    });
}

void FileManagerOverViewViewController::loadView() {
    ToolKitLandingPage::loadView();
    const auto picture = logoImageView->frame();
    destinationView = std::make_shared<DestinationView>(
        platform::Rect{picture.minX() - 40, picture.minY() - 10, picture.width() + 80, picture.height() + 20});
    dropDescTextField = hidestyle::caption({150, 206, 600, 24});
    // On the landing page's board, with the picture it lies over.
    const auto board = logoImageView->superview();
    board->addSubview(destinationView);
    board->addSubview(dropDescTextField);
    shredder.setWording({.success = "Shred Successfully",
                         .failed = ShredderController::failedText,
                         .busy = ShredderController::busyText,
                         .nothingChosen = "Please Choose File Or Folder To Shred"});
    destinationView->canChooseFile = true;
    destinationView->canOpenPanel = false;
    destinationView->delegate = std::make_shared<WeakDestinationDelegate<FileManagerOverViewViewController>>(
        sharedAs<FileManagerOverViewViewController>());
}

void FileManagerOverViewViewController::viewWillAppear() {
    ToolKitLandingPage::viewWillAppear();
    destinationView->setup();
    showChosen();
}

void FileManagerOverViewViewController::update() {
    setView();
    showChosen();
}

// The dropped item is named before Crush File shreds it, and the job's state after, so that the
// person knows what a shred that cannot be undone is about to take, and that it runs.
void FileManagerOverViewViewController::showChosen() {
    const auto& chosen = shredder.shredFile();
    const auto status = shredder.statusText();
    dropDescTextField->setStringValue(chosen ? platform::URL::fileURLWithPath(*chosen).lastPathComponent() +
                                                   (status.empty() ? "" : " - " + local(status))
                                             : local(ShredderController::dropHint));
    dropDescTextField->toolTip = chosen ? *chosen : std::string();
    dropDescTextField->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    UIUtil::setTextAttribute(*dropDescTextField, UIInfo::nsMyUI("filemanager_view_desc_font"),
                             platform::TextAlignment::center);
    if (chosen) FileIcons::showIconOf(logoImageView, *chosen);
    shredBtn->setEnabled(shredder.crushEnabled());
}

// Crush File shreds the item dropped on the page, as named above it; with none it shows the shredder
// window. No other control sends the dropped item, so without this the page's drop would lead nowhere.
void FileManagerOverViewViewController::rightAction() {
    if (shredder.shredFile())
        shredAction();
    else
        watchShredView();
}

void FileManagerOverViewViewController::leftAction() {
    if (const auto shown = feature())
        ToolKitHosting::slide(*this, shown->title, statusEnum::watchFile, platform::transitionSlideLeft);
}

void FileManagerOverViewViewController::watchShredView() {
    auto controller = FileManagerShredWindowController::windowController();
    if (!controller)
        controller = SceneLoader::instantiateAs<FileManagerShredWindowController>("proToolKitModel",
                                                                                  "FileManagerShredWindowController");
    if (controller) controller->showWindow();
}

void FileManagerOverViewViewController::countWordAction() {
    if (const auto controller = SceneLoader::instantiateAs<FileManagerShredWindowController>(
            "proToolKitModel", "FileManagerShredWindowController"))
        controller->showWindow();
}

}  // namespace sweepora
