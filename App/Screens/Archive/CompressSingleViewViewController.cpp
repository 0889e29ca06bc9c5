#include "App/Screens/Archive/CompressSingleViewViewController.h"

#include "App/Screens/Archive/ArchiveSheetStyle.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

CompressSingleViewViewController::CompressSingleViewViewController()
    : compress(*this, ExternalWindows::compressFiles()) {}

void CompressSingleViewViewController::loadView() {
    auto page = platform::View::make({0, 0, 420, 200});
    passcodeTitleField = hidestyle::caption({30, 132, 360, 26});
    const std::weak_ptr<CompressSingleViewViewController> weak = sharedAs<CompressSingleViewViewController>();
    auto row = archivestyle::passwordRow(92, [weak] {
        if (const auto self = weak.lock()) self->doneAction();
    });
    passwordTextField = row.field;
    doneBtn = row.button;
    progressIndicator = platform::ProgressIndicator::make({30, 48, 360, 12});
    progressIndicator->isDisplayedWhenStopped = false;  // shown only while the writer runs
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{passcodeTitleField, passwordTextField, doneBtn, progressIndicator})
        page->addSubview(view);
    platform::ViewController::setView(page);
}

void CompressSingleViewViewController::viewDidAppear() {
    ToolKitSuperViewController::viewDidAppear();
    restyle();
    if (const auto window = view()->window()) window->makeFirstResponder(passwordTextField);
}

void CompressSingleViewViewController::restyle() {
    hidestyle::passcodeField(*passwordTextField);
    view()->setWantsLayer(true);
    view()->setLayer(UIUtil::getLayer(view()->bounds(), UIInfo::nsGradualColor("decompression_bg_gradual"), {0, 0.5, 1},
                                      {0, 0}, {1, 0}));
    passcodeTitleField->setStringValue("Enter the passcode(can empty):");
    UIUtil::setTextAttribute(*passcodeTitleField, UIInfo::nsMyUI("decompression_view_title_font"),
                             platform::TextAlignment::left);
}

void CompressSingleViewViewController::setBusy(bool busy) {
    doneBtn->setEnabled(!busy);
    if (busy)
        progressIndicator->startAnimation();
    else
        progressIndicator->stopAnimation();
    passwordTextField->isEditable = !busy;
}

void CompressSingleViewViewController::alert(const std::string& title, const std::string& text) {
    UIUtil::dialogAlert(title, text);
}

void CompressSingleViewViewController::closeWindow() {
    if (const auto window = view()->window()) window->close();
}

}  // namespace sweepora
