/*
 * Builds two panels of the same size, one showing progress and one asking for a password, and
 * styles whichever the caller names. Both are made up front in loadView, so stylePanel can be
 * called for either without creating anything, but not before loadView.
 */
#include "App/Screens/Archive/DecompressionSignleViewController.h"

#include "App/Screens/Archive/ArchiveSheetStyle.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/UI/Style/UIInfo.h"

namespace sweepora {

namespace {

const platform::Rect pageFrame{0, 0, 420, 200};

void styleLabel(platform::TextField& field) {
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI("decompression_view_title_font"), platform::TextAlignment::left);
}

}  // namespace

void DecompressionSignleViewController::loadView() {
    auto page = platform::View::make(pageFrame);
    defaultView = platform::View::make(pageFrame);
    defaultpasswordTextField = hidestyle::caption({30, 120, 360, 26});
    progressIndicator = platform::ProgressIndicator::make({30, 84, 360, 16});
    // A determinate bar from 0 to 1 matches the fractions ExtractionController reports: below 1
    // while it works, exactly 1 on success.
    progressIndicator->isIndeterminate = false;
    progressIndicator->minValue = 0;
    progressIndicator->maxValue = 1;

    enterPasscodeView = platform::View::make(pageFrame);
    passcodeTitleField = hidestyle::caption({30, 140, 360, 26});
    auto row = archivestyle::passwordRow(100, submitAction());
    passwordTextField = row.field;
    doneBtn = row.button;
    passcodeDescTextField = hidestyle::caption({30, 52, 360, 22});
    defaultProgressIndicator = platform::ProgressIndicator::make({30, 32, 360, 12});
    defaultProgressIndicator->isIndeterminate = false;
    // Only the page is passed, unlike in the compress sheet, because the outlets are spread over
    // two panels.
    assemble(page);
}

// Touches the named panel's outlets only; the other panel keeps its look until its own call.
void DecompressionSignleViewController::stylePanel(bool isPassword) {
    if (isPassword) {
        archivestyle::backdrop(*enterPasscodeView);
        styleLabel(*passcodeTitleField);
        hidestyle::passcodeField(*passwordTextField);
        styleLabel(*passcodeDescTextField);
    } else {
        archivestyle::backdrop(*defaultView);
        styleLabel(*defaultpasswordTextField);
    }
}

}  // namespace sweepora
