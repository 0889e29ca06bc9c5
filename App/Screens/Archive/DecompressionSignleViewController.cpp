#include "App/Screens/Archive/DecompressionSignleViewController.h"

#include "App/Screens/Archive/ArchiveSheetStyle.h"
#include "App/Screens/Hide/HideStyle.h"
#include "App/Shell/Start/ExternalWindows.h"
#include "App/UI/Style/UIInfo.h"
#include "App/UI/Style/UIUtil.h"
#include "Platform/AppKit/GradientLayer.h"
#include "Platform/AppKit/Window.h"

namespace sweepora {

namespace {

const platform::Rect pageFrame{0, 0, 420, 200};

void styleLabel(platform::TextField& field, const std::string& text) {
    field.setStringValue(text);
    UIUtil::setTextAttribute(field, UIInfo::nsMyUI("decompression_view_title_font"), platform::TextAlignment::left);
}

}  // namespace

DecompressionSignleViewController::DecompressionSignleViewController()
    : extraction(*this, ExternalWindows::decompressionFiles(), extractionReceiver()) {}

void DecompressionSignleViewController::loadView() {
    auto page = platform::View::make(pageFrame);
    defaultView = platform::View::make(pageFrame);
    defaultpasswordTextField = hidestyle::caption({30, 120, 360, 26});
    progressIndicator = platform::ProgressIndicator::make({30, 84, 360, 16});
    progressIndicator->isIndeterminate = false;
    progressIndicator->minValue = 0;
    progressIndicator->maxValue = 1;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{defaultpasswordTextField, progressIndicator})
        defaultView->addSubview(view);

    enterPasscodeView = platform::View::make(pageFrame);
    passcodeTitleField = hidestyle::caption({30, 140, 360, 26});
    const std::weak_ptr<DecompressionSignleViewController> weak = sharedAs<DecompressionSignleViewController>();
    auto row = archivestyle::passwordRow(100, [weak] {
        if (const auto self = weak.lock()) self->doneAction();
    });
    passwordTextField = row.field;
    doneBtn = row.button;
    passcodeDescTextField = hidestyle::caption({30, 52, 360, 22});
    defaultProgressIndicator = platform::ProgressIndicator::make({30, 32, 360, 12});
    defaultProgressIndicator->isIndeterminate = false;
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             passcodeTitleField, passwordTextField, doneBtn, passcodeDescTextField, defaultProgressIndicator})
        enterPasscodeView->addSubview(view);

    page->addSubview(defaultView);
    page->addSubview(enterPasscodeView);
    platform::ViewController::setView(page);
}

void DecompressionSignleViewController::viewDidAppear() {
    ToolKitSuperViewController::viewDidAppear();
    extraction.run();
}

void DecompressionSignleViewController::viewDidDisappear() {
    ToolKitSuperViewController::viewDidDisappear();
    extraction.viewDidDisappear();
}

void DecompressionSignleViewController::setView(bool isPassword) {
    defaultView->setHidden(isPassword);
    enterPasscodeView->setHidden(!isPassword);
    if (isPassword) {
        archivestyle::backdrop(*enterPasscodeView);
        styleLabel(*passcodeTitleField, "Enter Password :");
        passwordTextField->setStringValue("");
        hidestyle::passcodeField(*passwordTextField);
        styleLabel(*passcodeDescTextField, "Decompression Progress :");
        if (const auto window = view()->window()) window->makeFirstResponder(passwordTextField);
    } else {
        archivestyle::backdrop(*defaultView);
        styleLabel(*defaultpasswordTextField, "Decompress Progress :");
    }
}

void DecompressionSignleViewController::restyle() {
    // What was typed stays: only the look changes.
    const auto typed = passwordTextField->stringValue();
    setView(!enterPasscodeView->isHidden());
    passwordTextField->setStringValue(typed);
}

bool DecompressionSignleViewController::confirm(const std::string& title, const std::string& text) {
    return UIUtil::dialogOKCancel(title, text);
}

void DecompressionSignleViewController::closeWindow() {
    if (const auto window = view()->window()) window->close();
}

}  // namespace sweepora
