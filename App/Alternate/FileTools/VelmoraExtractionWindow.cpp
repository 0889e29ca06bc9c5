/*
 * Sets up the archive extraction window and builds its page from two cards with the same frame,
 * one for progress and one for the password. loadView creates the views of both cards and hands
 * the page to assemble, while stylePanel styles only the card its flag selects. The window class
 * records the controller loaded last in a static slot.
 */
#include "App/Alternate/FileTools/VelmoraExtractionWindow.h"

#include "App/Alternate/FileTools/VelmoraArchiveWindowLayout.h"
#include "App/Alternate/Shared/AlternateStyling.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/UI/Style/LanguageTexts.h"

namespace sweepora {

namespace layout = VelmoraArchiveWindowLayout;

std::shared_ptr<VelmoraDecompressionWindowController>& VelmoraDecompressionWindowController::windowController() {
    // The slot is a shared pointer, so it keeps the last controller alive until another one loads
    // and replaces it.
    static std::shared_ptr<VelmoraDecompressionWindowController> last;
    return last;
}

void VelmoraDecompressionWindowController::windowDidLoad() {
    ArchiveWindowController::windowDidLoad();
    windowController() = sharedAs<VelmoraDecompressionWindowController>();
    LanguageTexts::title(*window(), [] { return AlternateStyling::displayText("Decompression"); });
    blendTitleBar();
}

void VelmoraDecompressionSignleViewController::loadView() {
    auto page = platform::View::make({{0, 0}, size});
    const auto card = layout::cardFrame(size);
    // 28 points stay free on each side of the card, hence 56: a card 400 wide would give fields
    // 344 wide.
    const double width = card.size.width - 56;

    defaultView = platform::View::make(card);
    defaultpasswordTextField = hidestyle::caption({28, 124, width, 24});
    progressIndicator = layout::fractionBar({28, 90, width, 16});

    enterPasscodeView = platform::View::make(card);
    passcodeTitleField = hidestyle::caption({28, 168, width, 24});
    passwordTextField = layout::passwordField({28, 128, width, 30}, submitAction());
    // Half the button's width of 160 is taken from the card's middle, which centres it.
    doneBtn = layout::doneButton({card.size.width / 2 - 80, 78, 160, 36}, submitAction());
    passcodeDescTextField = hidestyle::caption({28, 44, width, 20});
    defaultProgressIndicator = layout::fractionBar({28, 26, width, 10});
    assemble(page);
}

void VelmoraDecompressionSignleViewController::stylePanel(bool isPassword) {
    layout::stylePage(*view());
    if (isPassword) {
        layout::styleCard(*enterPasscodeView);
        layout::styleCaption(*passcodeTitleField);
        hidestyle::passcodeField(*passwordTextField);
        layout::styleDoneButton(*doneBtn, "Confirm", shared_from_this());
        layout::styleCaption(*passcodeDescTextField);
    } else {
        layout::styleCard(*defaultView);
        layout::styleCaption(*defaultpasswordTextField);
    }
}

}  // namespace sweepora
