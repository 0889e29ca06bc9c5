/*
 * Draws the archive tool's page and passes what the person does on to ArchivePageController, which
 * holds the item, the mode and the packing state. Drops arrive in processURL and presses of the
 * action button in unRarAction, while update redraws from the controller's state. loadView must
 * have made the outlets before setView styles them, and setView runs again at each appearance and
 * language switch, so its steps have to bear repeating.
 */
#include "App/Screens/Archive/DecompressionViewController.h"

#include <iostream>

#include "App/Screens/Archive/ArchiveWindows.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Screens/Hide/ToolKitLandingPage.h"
#include "App/Screens/Lists/FileIcons.h"
#include "App/Service/Archive/ArchiveNames.h"
#include "App/Service/Scan/Service.h"
#include "App/UI/Style/Resizing.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "App/UI/Text/SwitchLanguageService.h"
#include "App/UI/Widgets/OffsetCells.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Image.h"
#include "Platform/AppKit/Layer.h"
#include "Platform/AppKit/OpenPanel.h"
#include "Platform/AppKit/Window.h"
#include "Platform/Foundation/URL.h"

namespace sweepora {

namespace {

constexpr platform::Size pageSize{900, 540};
// Shared by the backdrop, the edge picture and the view that takes the drops, so the three
// coincide. Its middle is at x = 60 + 380 / 2 = 250, and the picture (202 + 96 / 2) and the hint
// (80 + 340 / 2) are centred on the same line.
const platform::Rect dropFrame{60, 110, 380, 320};

std::string local(const std::string& text) { return SwitchLanguageService::getLocalString(text); }

}  // namespace

DecompressionViewController::DecompressionViewController()
    : archive(*this, extractionWindowOpener("DecompressionWindowController")) {}

void DecompressionViewController::loadView() {
    auto page = platform::View::make({{0, 0}, pageSize});
    dropCustomView = platform::View::make(dropFrame);
    dropEdgeImageView = platform::ImageView::make(dropFrame);
    destinationImageView = platform::ImageView::make({202, 250, 96, 96});
    destinationDescTextField = hidestyle::caption({80, 190, 340, 30});
    destinationView = std::make_shared<DestinationView>(dropFrame);
    titleLabel = hidestyle::caption({480, 380, 380, 40});
    descLabel = hidestyle::caption({480, 320, 380, 56});
    descLabel->lineBreakMode = platform::LineBreakMode::byWordWrapping;
    descLabel->maximumNumberOfLines = 2;
    DecompressionDescLabel = hidestyle::caption({480, 262, 380, 24});
    decompressionTextField = platform::TextField::make({480, 222, 336, 30});
    // A long path keeps its end, the name, in view.
    decompressionTextField->lineBreakMode = platform::LineBreakMode::byTruncatingMiddle;
    choosePath = platform::Button::make({824, 222, 36, 30});
    choosePath->setTitle("…");
    archiveBtnBgView = std::make_shared<ScanBtnBGView>(platform::Rect{560, 120, 220, 50});
    archiveBtn = std::make_shared<BtnView>(platform::Rect{560, 120, 220, 50});
    backBtn = std::make_shared<HomeBackView>(platform::Rect{856, 496, 28, 28});
    const auto board = Resizing::centredBoard(*page);
    // The order is the stacking order, later views in front: destinationView lies over the
    // pictures of the drop area, and archiveBtn over archiveBtnBgView, which has the same frame
    // and carries the gradient.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             dropCustomView, dropEdgeImageView, destinationImageView, destinationDescTextField, destinationView,
             titleLabel, descLabel, DecompressionDescLabel, decompressionTextField, choosePath, archiveBtnBgView,
             archiveBtn, backBtn})
        board->addSubview(view);
    archiveBtn->setCell(std::make_shared<CenterBtnCellView>());
    // The page owns the buttons and the buttons own these closures; a strong pointer in them would
    // form a cycle and keep the page alive.
    const std::weak_ptr<DecompressionViewController> weak = sharedAs<DecompressionViewController>();
    archiveBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->unRarAction();
    };
    choosePath->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->choosePathAction();
    };
    backBtn->action = [weak](platform::Control&) {
        if (const auto self = weak.lock()) self->backToMainWindow(self->view()->window());
    };
    // Qualified because this class's own setView(), which takes no arguments, hides the inherited
    // one that installs the view.
    platform::ViewController::setView(page);
}

// Runs at each appearance, so styling, drop settings and delegate are set anew each time. The page
// accepts files as well as folders only as these two flags tell destinationView.
void DecompressionViewController::viewWillAppear() {
    ToolKitSuperViewController::viewWillAppear();
    setView();
    destinationView->canCHooseFolder = false;
    destinationView->canChooseFile = true;
    destinationView->delegate =
        std::make_shared<WeakDestinationDelegate<DecompressionViewController>>(sharedAs<DecompressionViewController>());
    destinationView->setup();
}

void DecompressionViewController::viewDidAppear() {
    ToolKitSuperViewController::viewDidAppear();
    setDrakTopShadowView(darkTopShadowView);
}

void DecompressionViewController::setView() {
    const auto feature = ToolKitLandingPage::featureOf(*this);
    titleLabel->setStringValue(local(feature ? feature->title : ""));
    descLabel->setStringValue(local(feature ? feature->description : ""));
    UIUtil::setTextAttribute(*titleLabel, UIInfo::nsMyUI("unarchive_view_title_font"), platform::TextAlignment::left);
    UIUtil::setTextAttribute(*descLabel, UIInfo::nsMyUI("unarchive_view_desc_font"), platform::TextAlignment::left);

    // The layer has to be asked for before layer() is used below; the same order holds for the
    // other views styled here.
    decompressionTextField->setWantsLayer(true);
    decompressionTextField->backgroundColor = UIInfo::nsColor("unarchive_view_path_color");
    decompressionTextField->drawsBackground = true;
    // Clips the background to the rounded corners.
    decompressionTextField->layer()->setMasksToBounds(true);
    decompressionTextField->layer()->setCornerRadius(4);
    decompressionTextField->layer()->setBorderWidth(1);
    decompressionTextField->layer()->setBorderColor(UIInfo::nsColor("unarchive_view_path_border_color"));

    dropCustomView->setWantsLayer(true);
    dropCustomView->layer()->setBackgroundColor(UIInfo::nsColor("unarchive_view_drop_bg_color"));
    dropCustomView->layer()->setMasksToBounds(true);
    dropCustomView->layer()->setCornerRadius(8);
    dropEdgeImageView->setImage(platform::Image::named("UnarchiveDrop"));
    destinationImageView->setImage(platform::Image::named("DropAddFile"));
    destinationDescTextField->setStringValue(local(ArchivePageController::dropHint));
    UIUtil::setTextAttribute(*destinationDescTextField, UIInfo::nsMyUI("filemanager_shred_dropdesc_font"),
                             platform::TextAlignment::center);
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(UIInfo::nsColor("unarchive_view_bg_color"));

    // A new gradient layer is made on each call, sized from the button's bounds; archiveBtnBgView
    // then takes it in place of the previous one.
    archiveBGLayer = UIUtil::getLayer(archiveBtn->bounds(), UIInfo::nsGradualColor("clean_junkfile_btnbg_gradual"),
                                      {0, 1}, {0, 0}, {1, 0});
    archiveBtn->setWantsLayer(true);
    archiveBtn->layer()->setMasksToBounds(true);
    // Half the button's height of 50, so its ends are half circles.
    archiveBtn->layer()->setCornerRadius(25);
    archiveBtn->layer()->setBorderWidth(0);
    archiveBtn->layer()->setBorderColor(platform::Color::clear());
    // The cell must not paint over the gradient, which belongs to the view behind the button.
    if (const auto cell = archiveBtn->cell()) cell->backgroundColor = platform::Color::clear();
    archiveBtnBgView->setWantsLayer(true);
    archiveBGLayer->setMasksToBounds(true);
    archiveBGLayer->setCornerRadius(20);
    archiveBtnBgView->setLayer(archiveBGLayer);
    backBtn->toolTip = local("Back to Home");
    // Comes last, so that after a language switch the caption and the button title are also
    // written in the new language.
    update();
}

void DecompressionViewController::setDescLabel() {
    const auto mode = archive.currentStatus();
    DecompressionDescLabel->setStringValue(local(ArchivePageController::caption(mode)));
    UIUtil::setTextAttribute(*DecompressionDescLabel, UIInfo::nsMyUI("unarchive_view_desc_font1"),
                             platform::TextAlignment::left);
    // Packing overrides the mode: the button shows the packing title until the controller is done,
    // whatever the current status is.
    const auto title =
        archive.isPacking() ? ArchivePageController::packingTitle : ArchivePageController::buttonTitle(mode);
    archiveBtn->setAttributedTitle(UIUtil::getStringAttribute(local(title), UIInfo::nsMyUI("clean_scan_button_font"),
                                                              platform::TextAlignment::center));
}

// Takes everything from the controller. Without a path the hint and its picture show and the item
// icons go; with one the hint and picture are hidden. The output field is set back to the
// controller's path, replacing whatever text it held.
void DecompressionViewController::update() {
    const bool empty = !archive.currentPath();
    destinationDescTextField->setHidden(!empty);
    destinationImageView->setHidden(!empty);
    if (empty) removeItemIcons();
    decompressionTextField->setStringValue(archive.outputPath());
    archiveBtn->setEnabled(!archive.isPacking());
    setDescLabel();
}

void DecompressionViewController::processURL(const std::vector<platform::URL>& urls) {
    // A drop during packing is ignored, so the item shown stays the one being packed.
    if (urls.empty() || archive.isPacking()) return;
    // Only the item taken shows: an icon left under it would show around its own.
    removeItemIcons();
    // Placed at the origin of destinationView and as large as it, 380 by 320, since it becomes a
    // subview there.
    auto icon = std::make_shared<DecompressionImageView>(platform::Rect{{0, 0}, destinationView->frame().size});
    // The item's own icon; the drop area's picture for an item without one.
    FileIcons::showIconOf(icon, Service::handleURLToString(urls.front()));
    destinationView->addSubview(icon);
    // The controller gets the whole drop, though only the first item has its icon shown: with
    // three files dropped, one icon appears and three paths are passed on. Should the controller
    // end up without a path, the next update removes the icon.
    std::vector<std::string> paths;
    for (const auto& url : urls) paths.push_back(Service::handleURLToString(url));
    archive.processURL(paths);
}

void DecompressionViewController::unRarAction() {
    // The output path is read from the field at the moment of the press, so an edit made there
    // counts. The page hands itself over too; its done() forwards a result to the controller.
    archive.unRarAction(decompressionTextField->stringValue(), sharedAs<DecompressionViewController>());
}

void DecompressionViewController::choosePathAction() {
    const auto panel = getOpenPanel(true, true, false);
    // With an item taken, the panel starts in the folder that holds it.
    if (const auto& item = archive.currentPath())
        panel->directoryURL = platform::URL::fileURLWithPath(ArchiveNames::parentOf(*item));
    auto window = view()->window();
    if (!window) return;
    panel->beginSheetModal(window, [panel](long response) {
        if (response == platform::modalResponseOK && !panel->urls().empty())
            std::cout << panel->urls().front().path() << std::endl;
    });
}

void DecompressionViewController::alert(const std::string& title, const std::string& text) {
    // Both texts are looked up as text keys here, whereas the compress sheet shows its own as
    // given.
    UIUtil::dialogAlert(local(title), local(text));
}

void DecompressionViewController::removeItemIcons() {
    // itemIcons returns a separate list, so removing an icon from its parent does not change what
    // this loop walks over.
    for (const auto& icon : itemIcons()) {
        icon->setHidden(true);
        icon->removeFromSuperview();
    }
}

// Icons are told apart by their type alone, so a plain ImageView added to destinationView would be
// neither listed here nor removed on a reset.
std::vector<std::shared_ptr<DecompressionImageView>> DecompressionViewController::itemIcons() const {
    std::vector<std::shared_ptr<DecompressionImageView>> icons;
    for (const auto& child : destinationView->subviews())
        if (auto icon = std::dynamic_pointer_cast<DecompressionImageView>(child)) icons.push_back(icon);
    return icons;
}

}  // namespace sweepora
