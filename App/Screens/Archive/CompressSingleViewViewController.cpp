/*
 * Lays out and styles a 420 by 200 page with a prompt, a password row and a progress bar. The base
 * sheet drives it: loadView has to come first, as stylePage dereferences the outlets made there.
 */
#include "App/Screens/Archive/CompressSingleViewViewController.h"

#include "App/Screens/Archive/ArchiveSheetStyle.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/UI/Style/UIInfo.h"

namespace sweepora {

void CompressSingleViewViewController::loadView() {
    auto page = platform::View::make({0, 0, 420, 200});
    passcodeTitleField = hidestyle::caption({30, 132, 360, 26});
    auto row = archivestyle::passwordRow(92, submitAction());
    passwordTextField = row.field;
    doneBtn = row.button;
    progressIndicator = platform::ProgressIndicator::make({30, 48, 360, 12});
    progressIndicator->isDisplayedWhenStopped = false;  // shown only while the writer runs
    // Comes last, since it adds the outlets made above; the page serves as its own panel here.
    assemble(page, *page);
}

void CompressSingleViewViewController::stylePage() {
    hidestyle::passcodeField(*passwordTextField);
    archivestyle::backdrop(*view());
    passcodeTitleField->setStringValue("Enter the passcode(can empty):");
    UIUtil::setTextAttribute(*passcodeTitleField, UIInfo::nsMyUI("decompression_view_title_font"),
                             platform::TextAlignment::left);
}

}  // namespace sweepora
