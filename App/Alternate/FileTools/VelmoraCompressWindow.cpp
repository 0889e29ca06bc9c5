/*
 * Sets up the compress window's title and its single page, whose controls all sit on one card.
 * loadView builds the views and hands them to the shared sheet through assemble, and stylePage
 * later gives them colours, fonts and texts. The password field and the button both run the
 * sheet's submitAction, so Return and a click do the same thing.
 */
#include "App/Alternate/FileTools/VelmoraCompressWindow.h"

#include "App/Alternate/FileTools/VelmoraArchiveWindowLayout.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/UI/Style/LanguageTexts.h"

namespace sweepora {

namespace layout = VelmoraArchiveWindowLayout;

// Returned by reference so that windowDidLoad can replace it. It is null before the first load,
// and afterwards it keeps that controller alive until it is overwritten.
std::shared_ptr<VelmoraCompressWindowContoller>& VelmoraCompressWindowContoller::windowController() {
    static std::shared_ptr<VelmoraCompressWindowContoller> last;
    return last;
}

void VelmoraCompressWindowContoller::windowDidLoad() {
    ArchiveWindowController::windowDidLoad();
    windowController() = sharedAs<VelmoraCompressWindowContoller>();
    LanguageTexts::title(*window(), [] { return AlternateStyling::displayText("Compress Folder"); });
}

void VelmoraCompressSingleViewViewController::loadView() {
    auto page = platform::View::make({{0, 0}, size});
    const auto card = layout::cardFrame(size);
    // The margins are 28 on each side: a card 428 wide leaves 372 for the controls.
    const double width = card.size.width - 56;
    card_ = platform::View::make(card);
    passcodeTitleField = hidestyle::caption({28, 128, width, 24});
    passwordTextField = layout::passwordField({28, 88, width, 30}, submitAction());
    doneBtn = layout::doneButton({card.size.width / 2 - 80, 34, 160, 36}, submitAction());
    progressIndicator = platform::ProgressIndicator::make({28, 14, width, 8});
    progressIndicator->isDisplayedWhenStopped = false;  // shown only while the writer runs
    page->addSubview(card_);
    assemble(page, *card_);
}

void VelmoraCompressSingleViewViewController::alert(const std::string& title, const std::string& text) {
    // Only the title is looked up for translation; `text` is shown as it was passed.
    UIUtil::dialogAlert(AlternateStyling::displayText(title), text);
}

void VelmoraCompressSingleViewViewController::stylePage() {
    // Needs card_ and the controls, so loadView must have run first.
    layout::stylePage(*view());
    layout::styleCard(*card_);
    passcodeTitleField->setStringValue(AlternateStyling::displayText("Enter the passcode(can empty):"));
    layout::styleCaption(*passcodeTitleField);
    hidestyle::passcodeField(*passwordTextField);
    layout::styleDoneButton(*doneBtn, "Compression", shared_from_this());
}

}  // namespace sweepora
